#include "LongitudeBox.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace explorer {

LongitudeBox::LongitudeBox(QWidget* parent) : QSpinBox(parent) {
    setRange(-180, 180);
    setWrapping(true);
}

int LongitudeBox::extraWidth() const {
    const QFontMetrics metrics = fontMetrics();
    const int widest = std::max(metrics.horizontalAdvance(textFromValue(-179)),
                                metrics.horizontalAdvance(textFromValue(179)));
    return std::max(0, widest - metrics.horizontalAdvance(textFromValue(maximum())));
}

QSize LongitudeBox::sizeHint() const {
    return QSpinBox::sizeHint() + QSize(extraWidth(), 0);
}

QSize LongitudeBox::minimumSizeHint() const {
    return QSpinBox::minimumSizeHint() + QSize(extraWidth(), 0);
}

QString LongitudeBox::textFromValue(int value) const {
    if (value == 0 || std::abs(value) == 180)
        return tr("%1°").arg(std::abs(value));
    //: A longitude east or west of Greenwich, with the compass points' letters.
    return value > 0 ? tr("%1° E").arg(value) : tr("%1° W").arg(-value);
}

std::optional<int> LongitudeBox::parse(const QString& text, bool* complete) const {
    static const QRegularExpression form(
        QStringLiteral("^\\s*([-+\u2212]?)\\s*(\\d{0,3})\\s*°?\\s*(\\p{L}?)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (complete)
        *complete = false;
    if (!m.hasMatch())
        return std::nullopt;
    const QString letter = m.captured(3).toUpper();
    const QString east = tr("E").toUpper(), west = tr("W").toUpper();
    if (!letter.isEmpty() && letter != east && letter != west)
        return std::nullopt;
    if (m.captured(2).isEmpty())
        return 0;
    int value = m.captured(2).toInt();
    if (!m.captured(1).isEmpty() && m.captured(1) != QLatin1String("+"))
        value = -value;
    if (letter == west)
        value = -value;
    if (complete)
        *complete = value >= minimum() && value <= maximum();
    return value;
}

int LongitudeBox::valueFromText(const QString& text) const {
    return parse(text).value_or(value());
}

QValidator::State LongitudeBox::validate(QString& input, int&) const {
    bool complete = false;
    if (!parse(input, &complete))
        return QValidator::Invalid;
    return complete ? QValidator::Acceptable : QValidator::Intermediate;
}

} // namespace explorer
