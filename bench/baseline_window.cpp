#include "baseline_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResource>

namespace baseline {

namespace {

constexpr const char* PictureNames[Window::PictureCount] = {"permian",    "triassic", "jurassic",
                                                            "cretaceous", "present",  "blank"};
constexpr const char* ButtonCaptions[6] = {"Present",  "Cretaceous", "Jurassic",
                                           "Triassic", "Permian",    "Slide Show"};
constexpr int ButtonTops[6] = {24, 64, 104, 144, 184, 264};

QFont SansFont(int Pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(Pixels);
    return font;
}

} // namespace

PictureView::PictureView(const QImage& Image, QWidget* Parent) : QWidget(Parent), FImage(Image) {
    setGeometry(40, 40, FImage.width(), FImage.height());
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FImage);
}

QFont LinkFont() {
    return SansFont(16);
}

QByteArray PictureBytes(int Index) {
    const QResource resource(QStringLiteral(":/baseline/%1.bmp").arg(PictureNames[Index]));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

Window::Window() {
    setWindowTitle(QStringLiteral(" Pangeo"));
    setGeometry(634, 512, 512, 356);
    setFont(SansFont(11));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(palette);

    auto* link = new QLabel(QStringLiteral("USGS Plate Tectonics"), this);
    link->setFont(LinkFont());
    link->setCursor(Qt::PointingHandCursor);
    link->move(120, 304);
    link->adjustSize();

    for (int i = 0; i < PictureCount; ++i) {
        FPictures[std::size_t(i)] = new PictureView(QImage::fromData(PictureBytes(i)), this);
        FPictures[std::size_t(i)]->hide();
    }

    auto* panel = new QFrame(this);
    panel->setGeometry(376, 24, 113, 305);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, QColor(0xBA, 0xED, 0xF5));
    panel->setPalette(panelPalette);

    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(ButtonCaptions[i]), panel);
        button->setGeometry(16, ButtonTops[i], 75, 25);
        FButtons[std::size_t(i)] = button;
    }
}

void Window::ShowPicture(int Index) {
    for (int i = 0; i < PictureCount; ++i)
        FPictures[std::size_t(i)]->setVisible(i == Index);
}

} // namespace baseline
