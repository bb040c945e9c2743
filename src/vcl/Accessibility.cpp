/*
 * Gives the light peers of graphic controls an accessible interface that reads role, state and
 * press action from the control at each query. Once installed, GraphicControlFactory is asked by
 * Qt for an interface and answers only for objects that GraphicControlOfPeer recognises. A press
 * from assistive technology then runs the same Click as the mouse does, under Guarded, so that a
 * std::exception is handled there.
 */
#include "Accessibility.h"

#include "Controls.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace vcl {

namespace {

QAccessible::Role QtRole(TAccessibleRole Role) {
    switch (Role) {
    case arStaticText:
        return QAccessible::StaticText;
    case arLink:
        return QAccessible::Link;
    case arGraphic:
        return QAccessible::Graphic;
    case arDefault:
    default:
        return QAccessible::Client;
    }
}

// A caption as it reads: "&&" is a literal '&', a single '&' marks the
// accelerator and is not read out.
QString WithoutAccelMarks(const std::string& Caption) {
    const QString text = QString::fromStdString(Caption);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a mark is taken as it stands, so "Save && E&xit" reads "Save &
        // Exit"; a '&' at the very end marks nothing and is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

// Reads only the control's own fields, never its virtual functions, so that it
// stays safe while the control is being destroyed and its peer goes with it.
class TGraphicAccessible final : public QAccessibleWidget {
public:
    TGraphicAccessible(QWidget* Peer, TGraphicControl* Control)
        : QAccessibleWidget(Peer, QtRole(Control->AccessibleRole())), FControl(Control) {}

    QAccessible::Role role() const override { return QtRole(FControl->AccessibleRole()); }

    QString text(QAccessible::Text Kind) const override {
        // A name set explicitly is on the peer widget already, where the base class finds it. The
        // caption stands in only when there is none, and not for a graphic.
        if (Kind == QAccessible::Name && FControl->AccessibleName().empty() &&
            FControl->AccessibleRole() != arGraphic)
            return WithoutAccelMarks(FControl->Caption());
        return QAccessibleWidget::text(Kind);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (FControl->AccessibleRole() == arLink)
            s.linked = true;
        return s;
    }

    QStringList actionNames() const override {
        if (FControl->AccessibleRole() == arLink)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& Action) override {
        if (FControl->AccessibleRole() == arLink && Action == pressAction()) {
            Guarded([this] { FControl->Click(); });
            return;
        }
        QAccessibleWidget::doAction(Action);
    }

private:
    TGraphicControl* FControl;
};

QAccessibleInterface* GraphicControlFactory(const QString&, QObject* Object) {
    TGraphicControl* control = GraphicControlOfPeer(Object);
    // Null lets Qt go on to its other factories.
    if (!control)
        return nullptr;
    return new TGraphicAccessible(static_cast<QWidget*>(Object), control);
}

} // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&GraphicControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vcl
