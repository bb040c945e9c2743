#pragma once

#include <QSpinBox>

#include <optional>

namespace explorer {

// A longitude in whole degrees, -180 to 180 east, shown as a reader says it: "100° W" rather
// than "-100° E", "0°" and "180°" on the lines that are neither. Typed either way: "100 W",
// "100° W" and "-100" are the same.
class LongitudeBox : public QSpinBox {
    Q_OBJECT
public:
    explicit LongitudeBox(QWidget* parent = nullptr);

    // Wide enough for the longest longitude it says ("179° W"), where a spin box measures only
    // its ends ("180°").
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    int extraWidth() const;
    // The value typed, if it reads as one; `complete` is false for a start that may become one.
    std::optional<int> parse(const QString& text, bool* complete = nullptr) const;
};

} // namespace explorer
