// Keeps a test from starting any program: while it lives, the address opener
// records the addresses it is handed and answers OpenerAnswer; a test may
// replace the shell call too. Both are put back as they were when it goes.
#pragma once

#include "vcl/Windows.h"

#include <QUrl>

#include <functional>
#include <vector>

namespace testsupport {

class OpenerHooks {
public:
    OpenerHooks() : FSavedShell(vcl::ShellExecuteHandler), FSavedOpener(vcl::UrlOpener) {
        vcl::UrlOpener = [this](const QUrl& Url) {
            Opened.push_back(Url);
            return OpenerAnswer;
        };
    }
    ~OpenerHooks() {
        vcl::ShellExecuteHandler = FSavedShell;
        vcl::UrlOpener = FSavedOpener;
    }
    OpenerHooks(const OpenerHooks&) = delete;
    OpenerHooks& operator=(const OpenerHooks&) = delete;

    std::vector<QUrl> Opened;
    bool OpenerAnswer = true;

private:
    vcl::TShellExecute FSavedShell;
    std::function<bool(const QUrl&)> FSavedOpener;
};

} // namespace testsupport
