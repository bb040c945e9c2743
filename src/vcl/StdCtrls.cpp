#include "StdCtrls.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

namespace {

// Enter clicks the focused button as Space does, dialog or not.
class TButtonPeer final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            e->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

} // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    auto* peer = new TButtonPeer();
    peer->setAutoDefault(false);
    AttachPeer(peer);
    QObject::connect(peer, &QPushButton::clicked, peer, [this] { Guarded([this] { Click(); }); });
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::ApplyPeerText() {
    // Captions carry '&' for accelerators, as Qt's buttons do.
    static_cast<QPushButton*>(Peer())->setText(QString::fromStdString(Text()));
}

} // namespace vcl
