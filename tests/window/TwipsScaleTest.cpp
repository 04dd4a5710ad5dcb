// Twips to pixels at the standard resolution and at larger text scalings.

#include "TwipsScale.h"

#include <QTest>

// Checks that twips become whole pixels at 1440 to the inch, rounded to the nearest. The table
// feeds one figure at a time through both axes, while the other two tests convert whole
// rectangles, one with differing axis resolutions and one without a screen.
class TwipsScaleTest : public QObject {
    Q_OBJECT

private slots:
    void convertsEachFigureOnItsOwn_data()
    {
        QTest::addColumn<qreal>("dotsPerInch");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("at96Dpi15TwipsAPixel") << 96.0 << 8895 << 593;
        QTest::newRow("at96DpiRoundedDown") << 96.0 << 1501 << 100;
        QTest::newRow("at96DpiRoundedUp") << 96.0 << 5440 << 363;
        QTest::newRow("at96DpiZeroWidth") << 96.0 << 0 << 0;
        QTest::newRow("at120Dpi") << 120.0 << 1440 << 120;
        // At 144 dpi a pixel is 10 twips, so 8895 gives 889.5, which must become 890.
        QTest::newRow("at144DpiHalfAPixelRoundsUp") << 144.0 << 8895 << 890;
        QTest::newRow("at192Dpi") << 192.0 << 8760 << 1168;
    }
    void convertsEachFigureOnItsOwn()
    {
        QFETCH(qreal, dotsPerInch);
        QFETCH(int, twips);
        QFETCH(int, pixels);
        const TwipsScale scale(dotsPerInch, dotsPerInch);
        QCOMPARE(scale.x(twips), pixels);
        QCOMPARE(scale.y(twips), pixels);
    }

    void rectangleUsesEachAxisResolution()
    {
        // Across, 15 twips make a pixel (8655 gives 577); down, 7.5 do (1335 gives 178).
        const TwipsScale scale(96, 192);
        QCOMPARE(scale.rect(120, 840, 8655, 1335), QRect(8, 112, 577, 178));
    }

    void noScreenMeansTheStandardResolution()
    {
        QCOMPARE(TwipsScale::forScreen(nullptr).rect(120, 2280, 8655, 2535), QRect(8, 152, 577, 169));
    }
};

QTEST_APPLESS_MAIN(TwipsScaleTest)
#include "TwipsScaleTest.moc"
