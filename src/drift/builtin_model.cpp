// The model the program carries. It lives in its own library with the packed bytes, so that
// only the programs that draw the plates carry them.

#include "model.h"

#include <QFile>

namespace drift {

const Model& Model::builtIn() {
    static const Model model = [] {
        QFile file(QStringLiteral(":/drift/model.bin"));
        if (!file.open(QIODevice::ReadOnly))
            throw ModelError("this build carries no plate model");
        return unpack(file.readAll());
    }();
    return model;
}

} // namespace drift
