// A row of controls that wraps onto further rows where the width does not hold them all, as
// words wrap on a page: large type on a small screen leaves no control cut off or pushed out of
// the window. Each item keeps its own size hint; a row's items are centred as a whole.
#pragma once

#include <QLayout>
#include <QList>

namespace explorer {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (or only measures, with apply false); answers the height.
    int arrange(const QRect& rect, bool apply) const;
    int gap() const;

    QList<QLayoutItem*> items_;
    int spacing_;
};

} // namespace explorer
