// The window's font: a preferred face where it is installed, and where none is, a stand-in at which
// every caption fits, whichever faces the machine has.

#include "WindowFont.h"
#include "Form1.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <algorithm>

namespace {

const QStringList missingFaces{QStringLiteral("No Such Face Narrow"), QStringLiteral("No Such Face Either")};

// The stand-in face at 7.5 points.
QFontMetrics standInMetrics()
{
    QFont font;
    font.setFamilies(missingFaces);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    return QFontMetrics(font);
}

// One line within the width, or wrapped lines within the box.
bool shownWhole(const CaptionRoom& caption, const QFont& font)
{
    // Wrapped text is laid out at the room's width, so its height is what remains to compare; a
    // single line is judged by its width alone.
    const QFontMetrics metrics(font);
    if (caption.wraps) {
        return metrics.boundingRect(QRect(QPoint(0, 0), caption.room), Qt::TextWordWrap, caption.text)
                   .height()
               <= caption.room.height();
    }
    return metrics.horizontalAdvance(caption.text) <= caption.room.width();
}

// Whether the point size must stay at 7.5, must change, or is left unchecked.
enum Size { Kept, Smaller, Either };

}  // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheFirstInstalledFaceWhereEveryCaptionFits()
    {
        // QFontInfo gives the face actually in use, which is therefore installed; the missing face
        // listed before it has to be passed over.
        const QString installed = QFontInfo(QFont()).family();
        const QList<CaptionRoom> roomy{{QStringLiteral("Client Email:"), QSize(400, 40)}};
        const QFont font = fittingFont(roomy, QStringList{missingFaces.first(), installed}, 7.5);
        QCOMPARE(QFontInfo(font).family(), installed);
        QCOMPARE(font.pointSizeF(), 7.5);
        // AnyStretch means no stretch was set: with ample room the face is not condensed.
        QCOMPARE(font.stretch(), int(QFont::AnyStretch));
    }

    // The rooms are measured at 7.5 points in the face that stands in for the missing ones.
    void standInFitsEveryCaptionWhereNoPreferredFaceIsInstalled_data()
    {
        QTest::addColumn<QList<CaptionRoom>>("captions");
        QTest::addColumn<int>("size");
        const QString caption = QStringLiteral("Client Email:");
        const QFontMetrics standIn = standInMetrics();
        const int natural = standIn.horizontalAdvance(caption);
        QTest::newRow("fitsAsItIs") << QList<CaptionRoom>{{caption, QSize(natural, 40)}} << int(Kept);
        // For a natural width of 100 the room is 80: the caption has to fit by a narrower stretch,
        // as the size must stay.
        QTest::newRow("fitsCondensed")
            << QList<CaptionRoom>{{caption, QSize(natural * 8 / 10, 40)}} << int(Kept);
        // A room of 40 for a width of 100 is too tight for condensing alone, so the size must
        // drop.
        QTest::newRow("fitsOnlySmaller")
            << QList<CaptionRoom>{{caption, QSize(natural * 4 / 10, 40)}} << int(Smaller);
        QTest::newRow("theTightestOfSeveralDecides")
            << QList<CaptionRoom>{{QStringLiteral("Name:"), QSize(natural, 40)},
                                  {caption, QSize(natural * 7 / 10, 40)}}
            << int(Kept);
        const QString sentence =
            QStringLiteral("This demo shows how simply the component works with the service.");
        // A quarter of the sentence's width on two lines holds about half of the text at its
        // natural size.
        QTest::newRow("wrappedLinesInTheirBox") << QList<CaptionRoom>{
            {sentence, QSize(standIn.horizontalAdvance(sentence) / 4, standIn.height() * 2),
             true}} << int(Smaller);
        Form1 window{ServiceSettings()};
        QTest::newRow("theWindowsCaptions") << captionRooms(window) << int(Either);  // as the face needs
    }
    void standInFitsEveryCaptionWhereNoPreferredFaceIsInstalled()
    {
        QFETCH(QList<CaptionRoom>, captions);
        QFETCH(int, size);
        const QFont font = fittingFont(captions, missingFaces, 7.5);
        for (const CaptionRoom& caption : captions) {
            QVERIFY2(shownWhole(caption, font), qPrintable(caption.text));
        }
        if (size != Either) {
            // Compares two truths: a Smaller row fails if the size is still 7.5, a Kept row if it
            // is not.
            QCOMPARE(font.pointSizeF() == 7.5, size == Kept);
        }
        QVERIFY(font.pointSizeF() >= 1);
    }

    // The same window as the user sees it: its captions, its frames and list headers.
    void windowCaptionsAreTheOnesItShows()
    {
        Form1 window{ServiceSettings()};
        QStringList texts;
        for (const CaptionRoom& caption : captionRooms(window)) {
            texts << caption.text;
        }
        for (const char* shown : {"Client Email:", "Language Targetting:", "Connect", "Add New",
                                  "AdWords Account Information", "Status", "Value"}) {
            QVERIFY2(texts.contains(QLatin1String(shown)), shown);
        }
        QVERIFY(!texts.contains(window.statusText()));
        // The match is on whole texts, so the label "Start Date:" with its colon does not count as
        // this header, whose column has zero width.
        QVERIFY(!texts.contains(QStringLiteral("Start Date")));  // a hidden column
    }

    void windowUsesAPreferredNarrowFaceWhereOneIsInstalled()
    {
        const QStringList narrowFaces{"Nimbus Sans Narrow", "Liberation Sans Narrow", "Arial Narrow",
                                      "Helvetica Narrow"};
        const auto installed = std::find_if(narrowFaces.begin(), narrowFaces.end(), [](const QString& face) {
            return QFontDatabase::hasFamily(face);
        });
        if (installed == narrowFaces.end()) {
            QSKIP("no narrow face is installed here");
        }
        Form1 window{ServiceSettings()};
        // A prefix is enough, since the reported family may carry more after the name.
        QVERIFY2(QFontInfo(window.font()).family().startsWith(*installed),
                 qPrintable(QFontInfo(window.font()).family()));
        QCOMPARE(window.font().pointSizeF(), 7.5);
    }
};

// Form1 is a widget and needs the application object that this macro creates.
QTEST_MAIN(WindowFontTest)
#include "WindowFontTest.moc"
