/*
 * Checks the program's embedded pictures at pixel level: sheet sizes, palette, and which pixels
 * end up transparent. A data table feeds the glyph test one row per sheet, and each row compares
 * the raw resource with the pixmap that ui::GlyphPixmap cuts from it. The icon and logo are
 * checked only as finished pixmaps. Both tests share one palette check, and they compare sizes
 * before using it.
 */
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTest>

#include "ui/pictures.h"

namespace {

// The sixteen colours of the classic palette, the only ones the pictures use.
const QSet<QRgb> kClassicPalette = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)};

// Pixels that are not fully opaque are skipped, whatever their colour. An image with no pixels
// passes, so the size has to be checked separately.
bool UsesClassicColoursOnly(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && !kClassicPalette.contains(pixel | 0xFF000000u))
                return false;
        }
    return true;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before glyphs() and then calls glyphs() once per row; the column names and
    // types must match the QFETCH lines there.
    void glyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("sheet");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QRgb>("transparent");
        const QRgb olive = qRgb(0x80, 0x80, 0x00), teal = qRgb(0x00, 0x80, 0x80);
        QTest::newRow("info") << "info.xpm" << QSize(16, 16) << 16 << teal;
        QTest::newRow("details") << "details.xpm" << QSize(32, 16) << 16 << olive;
        QTest::newRow("print") << "print.xpm" << QSize(32, 16) << 16 << olive;
        QTest::newRow("copy") << "copy.xpm" << QSize(32, 16) << 16 << olive;
        QTest::newRow("close") << "close.xpm" << QSize(36, 18) << 18 << olive;
        QTest::newRow("cancel") << "cancel.xpm" << QSize(36, 18) << 18 << olive;
    }

    // Only the left cell shows, and its bottom-left colour is see-through
    // wherever it stands, while the drawing itself stays opaque.
    void glyphs()
    {
        QFETCH(QString, name);
        QFETCH(QSize, sheet);
        QFETCH(int, cellWidth);
        QFETCH(QRgb, transparent);

        const QString resource = QStringLiteral(":/pictures/") + name;
        const QImage source(resource);
        // A resource that fails to load gives a null image of size 0x0 and stops here, before any
        // pixel is read.
        QCOMPARE(source.size(), sheet);
        QVERIFY(UsesClassicColoursOnly(source));
        // The row's colour must be the one in the bottom-left corner, e.g. (0, 15) in a 32x16
        // sheet; the OR forces alpha to 255 so that it compares equal to a qRgb value.
        QCOMPARE(source.pixel(0, sheet.height() - 1) | 0xFF000000u, transparent);

        const QImage glyph = ui::GlyphPixmap(resource, cellWidth).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(glyph.size(), QSize(cellWidth, sheet.height()));
        int opaque = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                // The left cell starts at x = 0, so glyph and sheet share coordinates.
                const bool background = (source.pixel(x, y) | 0xFF000000u) == transparent;
                QCOMPARE(qAlpha(glyph.pixel(x, y)) == 0, background);
                opaque += background ? 0 : 1;
            }
        // For a 16-wide cell at least 17 opaque pixels are needed, so a blank glyph fails.
        QVERIFY(opaque > cellWidth);  // something is drawn
    }

    void iconAndLogo()
    {
        const QImage icon = ui::ProgramIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);  // its own mask
        QVERIFY(UsesClassicColoursOnly(icon));

        const QImage logo = ui::LogoPixmap().toImage();
        QCOMPARE(logo.size(), QSize(100, 100));
        QVERIFY(!logo.hasAlphaChannel());
        QVERIFY(UsesClassicColoursOnly(logo));
    }
};

// Supplies main() with the application object that QPixmap needs.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
