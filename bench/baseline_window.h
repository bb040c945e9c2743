// The main window written directly in Qt, with no class-library layer and no
// stored form: the yardstick the benchmarks hold the program against. It has
// what the program's window has (a link label, a panel, six buttons, six
// pictures decoded from the same BMP bytes with QImage::fromData, at most one
// shown at a time) and nothing more.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>

class QPushButton;

namespace baseline {

// One picture, drawn as it is.
class PictureView final : public QWidget {
public:
    PictureView(const QImage& Image, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage FImage;
};

class Window final : public QWidget {
public:
    // The six pictures, in the order the program's stored form lists them.
    static constexpr int PictureCount = 6;

    Window();

    // Shows picture Index (0 to PictureCount - 1) and hides the others.
    void ShowPicture(int Index);

private:
    std::array<PictureView*, PictureCount> FPictures{};
    std::array<QPushButton*, 6> FButtons{};
};

// The link's font: the family that the program's "Arial" stands for, 16 pixels.
QFont LinkFont();

// The BMP bytes of picture Index, as built into the program.
QByteArray PictureBytes(int Index);

} // namespace baseline
