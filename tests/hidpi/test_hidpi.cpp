// At two device pixels per pixel each map is drawn from its picture drawn at
// twice the size, pixel for pixel, with its white left out, in the same place.
#include "Unit1.h"

#include "support/MainWindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>

using namespace vcl;

namespace {

// The committed picture, read from the assets folder rather than from the
// program, so that the program's copy is checked against it.
TDecodedBitmap ReadAsset(const std::string& Name) {
    QFile file(QStringLiteral(PANGEO_TEST_ASSETS_DIR "/%1").arg(QString::fromStdString(Name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + Name);
    const QByteArray bytes = file.readAll();
    return DecodeBitmap(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        std::size_t(bytes.size()));
}

} // namespace

using HighDpi = testsupport::MainWindowTest;

TEST_F(HighDpi, MapsAreDrawnFromTheirDoubleSizePictures) {
    Form1->Show();
    ASSERT_EQ(Form1->Peer()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    const struct {
        TButton* button;
        TImage* image;
        const char* asset;
    } eras[] = {
        {Form1->ButtonPresent, Form1->ImagePresent, "present@2x.bmp"},
        {Form1->ButtonCretaceous, Form1->ImageCretaceous, "cretaceous@2x.bmp"},
        {Form1->ButtonJurassic, Form1->ImageJurassic, "jurassic@2x.bmp"},
        {Form1->ButtonTriassic, Form1->ImageTriassic, "triassic@2x.bmp"},
        {Form1->ButtonPermian, Form1->ImagePermian, "permian@2x.bmp"},
    };
    const QColor grey(224, 224, 224);
    for (const auto& era : eras) {
        SCOPED_TRACE(era.asset);
        const TDecodedBitmap picture = ReadAsset(era.asset);
        ASSERT_EQ(picture.Image.size(), QSize(618, 500));
        // The control keeps the picture's own size, in the same place.
        EXPECT_EQ(era.image->BoundsRect(), (TRect{40, 40, 349, 290}));
        era.button->Click();
        const QPixmap shot = Form1->Peer()->grab();
        ASSERT_EQ(shot.devicePixelRatio(), 2.0);
        const QImage pixels = shot.toImage();
        int drawn = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 618; ++x) {
                const QRgb p = picture.Image.pixel(x, y);
                const QColor want = qAlpha(p) == 0 ? grey : QColor::fromRgb(p);
                drawn += qAlpha(p) != 0;
                ASSERT_EQ(pixels.pixelColor(80 + x, 80 + y), want) << x << "," << y;
            }
        EXPECT_GT(drawn, 618 * 500 / 2);
        // The window's grey all round.
        EXPECT_EQ(pixels.pixelColor(79, 79), grey);
        EXPECT_EQ(pixels.pixelColor(80 + 618, 80 + 500), grey);
    }
}
