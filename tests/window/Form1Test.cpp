// The window as it opens: layout, captions, colours, icon, focus order, text boxes and their tooltips, keys
// on the buttons, closing keys, names for screen readers, the status line, and the busy state, the command
// frame and the focus around them, driven by commands that need no service.

#include "Form1.h"
#include "CommandFrame.h"
#include "WindowState.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

// A control's name as a word inside a case label: "cmdGetAll" in "returnOnCmdGetAll".
QByteArray capitalized(const char* name)
{
    // Works on a copy and changes its first byte, so the name must not be empty. The cast keeps a
    // negative char out of toupper, where it would be undefined behaviour.
    QByteArray word(name);
    word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// A control's name as a case label of its own: "Label8" as "label8", as every label starts.
QByteArray caseLabel(const char* name)
{
    // The counterpart of capitalized(), with the same need for a name that is not empty.
    QByteArray word(name);
    word[0] = char(std::tolower(static_cast<unsigned char>(word[0])));
    return word;
}

// The two spaces after the colon belong to the text, which is compared exactly.
const QString startUpStatus = QStringLiteral("Demo:  Consume Google AdWords services using Quillon");
// Entering the busy state writes this text, and leaving it does not take it away. It stays until a
// result or an error replaces it.
const QString busyStatus = QStringLiteral("Querying web service...");

// Text is drawn smoothed, so its pixels mix the pen with the background: a pixel far redder than it is
// green or blue shows a red pen.
bool showsRed(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pure red gives 255 - 0 = 255. Red at three quarters over white is about (255, 64,
            // 64) and gives 191, which counts; at one half it gives 127, which does not. Black,
            // grey and white give 0.
            if (pixel.red() - std::max(pixel.green(), pixel.blue()) >= 128) {
                return true;
            }
        }
    }
    return false;
}

// A tooltip as it shows: its text as it reads (its lines joined by "\n") and where it stands.
struct ShownToolTip {
    QString text;
    // Stays a null rectangle when no tooltip shows.
    QRect geometry;
};

// The same text, whatever lines it is broken into.
bool readsAs(QString shown, QString text)
{
    // Both texts are taken by value because remove() changes them in place. Breaks go without a
    // space in their stead: "ab\ncd" reads as "abcd", and a text with a line break of its own
    // matches too, since both sides lose it.
    return shown.remove(QLatin1Char('\n')) == text.remove(QLatin1Char('\n'));
}

// The tooltip that resting the pointer on `control` brings up; an empty text when none shows.
ShownToolTip restingToolTip(QWidget* control)
{
    // The event is made by hand and sent directly, so no test has to wait for the delay before a
    // real tooltip. Sending is synchronous: whatever the control shows is up when sendEvent
    // returns.
    const QPoint inside = control->rect().center();
    QHelpEvent rest(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QCoreApplication::sendEvent(control, &rest);
    ShownToolTip shown;
    if (QToolTip::isVisible()) {
        QTextDocument reading;
        // QToolTip makes the same guess between rich and plain text. Reading the text in the same
        // way gives what the user sees, so markup that was not escaped loses its tags here and no
        // longer matches.
        if (Qt::mightBeRichText(QToolTip::text())) {
            reading.setHtml(QToolTip::text());
        } else {
            reading.setPlainText(QToolTip::text());
        }
        shown.text = reading.toPlainText();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Qt's tooltip label is a private class, so it can be told from the other windows by
            // its class name alone.
            if (window->inherits("QTipLabel") && window->isVisible()) {
                shown.geometry = window->geometry();
            }
        }
    }
    // Comes after text and place have been read, and keeps the tip from standing over whatever the
    // test does next.
    QToolTip::hideText();
    return shown;
}

// Smoothing tints the pixels next to a glyph's edge; a tint this faint is not seen.
bool tinted(QRgb drawn, QRgb blank)
{
    // Out of 255, and one channel is enough. Against a blank value of 240, a drawn 230 differs by
    // 10 and is passed over, while 224 differs by 16 and counts.
    constexpr int faintest = 16;
    return std::abs(qRed(drawn) - qRed(blank)) >= faintest
           || std::abs(qGreen(drawn) - qGreen(blank)) >= faintest
           || std::abs(qBlue(drawn) - qBlue(blank)) >= faintest;
}

// The columns in which `drawn` shows something that `blank`, the same box drawn without its text, does not.
std::pair<int, int> inkColumns(const QImage& drawn, const QImage& blank)
{
    // The starting values make an empty result recognizable: if nothing differs in a box 49 pixels
    // wide, the pair is {49, -1}, with first greater than last. Both pictures must have the same
    // size, as one pair of coordinates reads both.
    int first = drawn.width();
    int last = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (tinted(drawn.pixel(x, y), blank.pixel(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A picture that is blue as the project's icon is, somewhere.
bool showsTheIconsBlue(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel such as (30, 90, 200) passes, with 200 above 150 and a lead of 170 over red.
            // White fails for want of a lead, and half-transparent edges are left out.
            if (pixel.blue() > 150 && pixel.blue() - pixel.red() > 100 && pixel.alpha() == 255) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Every test has a fresh form, made with default settings and not yet shown. Tests that need
// focus, keys or layout show it themselves; the others grab pictures of the hidden window.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    // Searches the whole tree below the form and gives null for an unknown name, so tests that
    // take names from a table mostly check the result first.
    QWidget* widgetNamed(const QString& name) const { return form->findChild<QWidget*>(name); }

    // Focus and shortcuts work in the active window, so the tests about them begin here. False
    // when the window does not become active within Qt's waiting time.
    bool shownActive()
    {
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    // The window's font at `pointSize`; 0 keeps the window's own.
    void setPointSize(qreal pointSize)
    {
        // The font set on the form passes down to its controls because none of them sets one,
        // which noControlSetsAFontOfItsOwn() checks.
        if (pointSize > 0) {
            QFont larger = form->font();
            larger.setPointSizeF(pointSize);
            form->setFont(larger);
        }
    }

    // The window's status line, busy state and command frame, which the tests drive with work that no
    // button does.
    CommandFrame* commands() const { return control<CommandFrame>(*form, "commandFrame"); }

    QLabel* statusLine() const
    {
        // Looked up below the status bar and not below the form, which also shows that the text
        // stands inside the bar.
        return control<QStatusBar>(*form, "StatusBar1")->findChild<QLabel*>(QStringLiteral("StatusBar1Text"));
    }

private slots:
    // No service is named in the settings; the commands run here are functions that the tests
    // supply.
    void init() { form = std::make_unique<Form1>(ServiceSettings()); }
    void cleanup() { form.reset(); }

    void opensWithItsInitialContents()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Google AdWords API Demo"));
        QCOMPARE(form->statusText(), startUpStatus);
        QCOMPARE(campaignList(*form).count(), 0);
        QCOMPARE(control<QLineEdit>(*form, "txtEmail")->text(), QStringLiteral("youremail"));
        QCOMPARE(control<QLineEdit>(*form, "txtClientEmail")->text(), QStringLiteral("clientemail"));
        // Qt reads a single "&" in a group box title as an access key, so the title holds two to
        // show one.
        QCOMPARE(control<QGroupBox>(*form, "frCampaignInfo")->title(),
                 QStringLiteral("Campaign Info && Stats"));
        for (QLineEdit* detail :
             {control<QLineEdit>(*form, "txtName"), control<QLineEdit>(*form, "txtStartDate"),
              control<QLineEdit>(*form, "txtEndDate"), control<QLineEdit>(*form, "txtDailyBudget"),
              control<QLineEdit>(*form, "txtLanguage"), control<QLineEdit>(*form, "txtGeo")}) {
            QVERIFY2(detail->text().isEmpty(), qPrintable(detail->objectName()));
        }
        QVERIFY(!form->isBusy());
        QVERIFY(commandControlsEnabled(*form));
        // The wait pointer is application-wide and not the form's, so a busy state left behind by
        // an earlier test would show up here.
        QVERIFY(!showsWaitPointer());
    }

    void placeholdersAskForTheSecretsAndAreMasked_data()
    {
        QTest::addColumn<QString>("box");
        // The pattern fixes the length and the kind of characters of each placeholder, so the
        // texts themselves are not repeated here.
        QTest::addColumn<QString>("pattern");
        QTest::newRow("password") << "txtPassword"
                                  << "^[a-z]{12}$";
        QTest::newRow("token") << "txtToken"
                               << "^[A-Z_]{20}$";
    }
    void placeholdersAskForTheSecretsAndAreMasked()
    {
        QFETCH(QString, box);
        QFETCH(QString, pattern);
        auto* secret = qobject_cast<QLineEdit*>(widgetNamed(box));
        QVERIFY(secret);
        QVERIFY2(QRegularExpression(pattern).match(secret->text()).hasMatch(), qPrintable(secret->text()));
        QCOMPARE(secret->echoMode(), QLineEdit::Password);
        // The text shown must be one character repeated to the full length. Taking that character
        // from the box keeps the check independent of the style's choice of mask; reading position
        // 0 is possible because the pattern above has ruled out an empty text.
        QCOMPARE(secret->displayText(), QString(secret->text().size(), secret->displayText().at(0)));
        QVERIFY(secret->displayText() != secret->text());
    }

    void statisticsListHasItsSixEmptyRows()
    {
        const QStringList fields{"Avg Position", "Impressions",     "Clicks",
                                 "Conversions",  "Conversion Rate", "Cost"};
        // The rows exist from the start with an empty second column, so statistics have a fixed
        // place to go. Their order here is the order in the list.
        QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->topLevelItemCount(), fields.size());
        for (int row = 0; row < fields.size(); ++row) {
            QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->topLevelItem(row)->text(0), fields[row]);
            QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->topLevelItem(row)->text(1), QString());
        }
        QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->headerItem()->text(0), QStringLiteral("Field"));
        QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->headerItem()->text(1), QStringLiteral("Value"));
    }

    void statusChoiceOffersOnlyItsSixItemsAndNoneIsChosen()
    {
        const QStringList items{"Active", "Pending", "Ended", "Paused", "Deleted", "Suspended"};
        QCOMPARE(control<QComboBox>(*form, "cboStatus")->count(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(control<QComboBox>(*form, "cboStatus")->itemText(i), items[i]);
        }
        // An index of -1 means that no item is chosen, as opposed to the first one. With no line
        // edit either, the user cannot enter a status outside these six.
        QCOMPARE(control<QComboBox>(*form, "cboStatus")->currentIndex(), -1);
        QVERIFY(!control<QComboBox>(*form, "cboStatus")->isEditable());
        QVERIFY(!control<QComboBox>(*form, "cboStatus")->lineEdit());
    }

    void optimizedFlagIsClearedAndCannotBeChanged()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(!control<QCheckBox>(*form, "cbOptimized")->isChecked());
        QVERIFY(!control<QCheckBox>(*form, "cbOptimized")->isEnabled());
        // A mouse click and Space would both toggle an enabled check box. The mark stays clear
        // because a disabled widget takes no input.
        QTest::mouseClick(control<QCheckBox>(*form, "cbOptimized"), Qt::LeftButton);
        QTest::keyClick(control<QCheckBox>(*form, "cbOptimized"), Qt::Key_Space);
        QVERIFY(!control<QCheckBox>(*form, "cbOptimized")->isChecked());
        // The caption is a separate label, Label13, which names the check box as its buddy.
        QVERIFY(control<QCheckBox>(*form, "cbOptimized")->text().isEmpty());
    }

    void windowHasAFixedSizeAndNoMaximizeButton()
    {
        // Equal minimum and maximum sizes fix the window. The figures agree with the layout below:
        // the status bar starts at 559 and is 25 high, which makes 584, and it spans the whole
        // width of 593.
        QCOMPARE(form->minimumSize(), QSize(593, 584));
        QCOMPARE(form->maximumSize(), QSize(593, 584));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // Positions and sizes in pixels at 96 dpi (15 twips a pixel), relative to the parent.
    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        // Coordinates count from the parent, so cmdGetAll at (488, 47) in Frame1, which itself
        // stands at (8, 56), appears at (496, 103) in the window. At 15 twips a pixel, its width
        // of 81 is 1215 twips.
        const struct {
            const char* name;
            const char* parent;
            QRect geometry;
        } layout[] = {
            {"Label8", "Form1", {8, 8, 449, 41}},
            {"Frame1", "Form1", {8, 56, 577, 89}},
            {"lvwCampaigns", "Form1", {8, 152, 577, 169}},
            {"frCampaignInfo", "Form1", {8, 328, 577, 225}},
            {"StatusBar1", "Form1", {0, 559, 593, 25}},
            {"Label1", "Frame1", {16, 27, 49, 13}},
            {"txtEmail", "Frame1", {72, 24, 193, 19}},
            {"Label3", "Frame1", {16, 54, 49, 13}},
            {"txtPassword", "Frame1", {72, 51, 193, 19}},
            {"Label5", "Frame1", {264, 27, 49, 13}},
            {"txtToken", "Frame1", {328, 24, 145, 19}},
            {"Label2", "Frame1", {264, 54, 49, 13}},
            {"txtClientEmail", "Frame1", {328, 51, 145, 19}},
            {"cmdGetAll", "Frame1", {488, 47, 81, 27}},
            {"Label4", "frCampaignInfo", {32, 25, 81, 17}},
            {"txtName", "frCampaignInfo", {120, 24, 177, 19}},
            {"Label6", "frCampaignInfo", {32, 51, 81, 17}},
            {"cboStatus", "frCampaignInfo", {120, 49, 177, 21}},
            {"Label7", "frCampaignInfo", {32, 77, 81, 17}},
            {"txtStartDate", "frCampaignInfo", {120, 76, 177, 19}},
            {"Label9", "frCampaignInfo", {32, 102, 81, 17}},
            {"txtEndDate", "frCampaignInfo", {120, 101, 177, 19}},
            {"Label10", "frCampaignInfo", {32, 127, 81, 17}},
            {"txtDailyBudget", "frCampaignInfo", {120, 126, 177, 19}},
            {"Label11", "frCampaignInfo", {8, 152, 105, 17}},
            {"txtLanguage", "frCampaignInfo", {120, 151, 177, 19}},
            {"Label12", "frCampaignInfo", {32, 177, 81, 17}},
            {"txtGeo", "frCampaignInfo", {120, 176, 177, 19}},
            {"Label13", "frCampaignInfo", {8, 200, 105, 17}},
            {"cbOptimized", "frCampaignInfo", {120, 200, 41, 17}},
            {"lvwStats", "frCampaignInfo", {304, 24, 265, 113}},
            {"cmdUpdateCampaign", "frCampaignInfo", {400, 152, 81, 27}},
            {"cmdAddNew", "frCampaignInfo", {400, 184, 81, 25}},
        };
        for (const auto& placed : layout) {
            QTest::newRow(caseLabel(placed.name).constData())
                << placed.name << placed.parent << placed.geometry;
        }
    }
    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        // Another resolution scales the layout, so the row is skipped there and does not fail.
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96) {
            QSKIP("the figures are for a 96 dpi screen");
        }
        QWidget* placed = widgetNamed(name);
        QVERIFY(placed);
        // Checked before the geometry, because the same rectangle in another parent would be a
        // different place.
        QCOMPARE(placed->parentWidget()->objectName(), parent);
        QCOMPARE(placed->geometry(), geometry);
    }

    void campaignListShowsThreeColumnsAndHidesFive()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QStringList headers{"ID",       "Name",         "Status",   "Start Date",
                                  "End Date", "Daily Budget", "Language", "Geo"};
        // A hidden column reports a width of 0 but still counts as a section, so the header has
        // eight. The three visible ones add up to 559 of the list's 577 pixels.
        const int widths[] = {100, 363, 96, 0, 0, 0, 0, 0};
        QHeaderView* header = control<QTreeView>(*form, "lvwCampaigns")->header();
        QCOMPARE(header->count(), headers.size());
        for (int column = 0; column < headers.size(); ++column) {
            QCOMPARE(campaignList(*form).headerData(column, Qt::Horizontal).toString(), headers[column]);
            QCOMPARE(header->sectionSize(column), widths[column]);
        }
        QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->header()->sectionSize(0), 96);
        QCOMPARE(control<QTreeWidget>(*form, "lvwStats")->header()->sectionSize(1), 147);
        // Lets the view take the height of one row for all of them, so a long listing is laid out
        // without measuring each row.
        QVERIFY(control<QTreeView>(*form, "lvwCampaigns")->uniformRowHeights());
    }

    void everyLabelNamesItsControl_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        // Label numbers do not follow the order of the boxes: Label2 belongs to the client e-mail
        // and Label3 to the password. The pairs have to be spelled out.
        const char* const pairs[][2] = {
            {"Label1", "txtEmail"},       {"Label3", "txtPassword"}, {"Label5", "txtToken"},
            {"Label2", "txtClientEmail"}, {"Label4", "txtName"},     {"Label6", "cboStatus"},
            {"Label7", "txtStartDate"},   {"Label9", "txtEndDate"},  {"Label10", "txtDailyBudget"},
            {"Label11", "txtLanguage"},   {"Label12", "txtGeo"},     {"Label13", "cbOptimized"},
        };
        for (const auto& pair : pairs) {
            QTest::newRow(caseLabel(pair[0]).constData()) << pair[0] << pair[1];
        }
    }
    void everyLabelNamesItsControl()
    {
        QFETCH(QString, label);
        // This local name hides the control<>() helper for the rest of the function, so the label
        // is looked up with widgetNamed().
        QFETCH(QString, control);
        auto* caption = qobject_cast<QLabel*>(this->widgetNamed(label));
        QVERIFY(caption);
        // The buddy is what ties a caption to its box for screen readers. It is checked before its
        // name is read, as a label without one returns null.
        QVERIFY(caption->buddy());
        QCOMPARE(caption->buddy()->objectName(), control);
        QVERIFY(caption->alignment() & Qt::AlignRight);
    }

    void captionsHaveNoAccessKeysAndShowAnAmpersandOnce()
    {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // mnemonic() gives an empty sequence both for a text without "&" and for a doubled
            // one, so an escaped ampersand passes while a stray single one fails.
            QVERIFY2(QKeySequence::mnemonic(label->text()).isEmpty(), qPrintable(label->objectName()));
        }
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            QVERIFY2(QKeySequence::mnemonic(button->text()).isEmpty(), qPrintable(button->objectName()));
        }
        for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
            QVERIFY2(QKeySequence::mnemonic(frame->title()).isEmpty(), qPrintable(frame->objectName()));
        }
        QAccessibleInterface* frame =
            QAccessible::queryAccessibleInterface(control<QGroupBox>(*form, "frCampaignInfo"));
        QVERIFY(frame);
        // A screen reader must be given the title as it is drawn, with a single ampersand, and not
        // the raw property that holds two.
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Campaign Info & Stats"));
    }

    // At 96 dpi every caption fits its box: single-line captions in their width, Label8 in its lines.
    void everyCaptionFitsItsBox()
    {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96) {
            QSKIP("the boxes are measured for a 96 dpi screen");
        }
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Label8 wraps and is measured by its height further down. The status line may cut its
            // text, and shows it whole in a tooltip when it does.
            if (label == control<QLabel>(*form, "Label8")
                || label->parentWidget() == control<QStatusBar>(*form, "StatusBar1")) {
                continue;
            }
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 needs %2 px").arg(label->objectName()).arg(needed)));
        }
        QVERIFY(control<QLabel>(*form, "Label8")->wordWrap());
        // At its own width of 449 the wrapped text may need no more than the label's 41 pixels of
        // height.
        QVERIFY(control<QLabel>(*form, "Label8")->heightForWidth(control<QLabel>(*form, "Label8")->width())
                <= control<QLabel>(*form, "Label8")->height());
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            // The style keeps this margin on both sides of the caption. With a margin of 6, a
            // button 81 pixels wide has 81 - 12 = 69 left for its text.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin <= button->width(),
                     qPrintable(button->objectName()));
        }
        for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
            // The title is measured with its doubled ampersand, which is a little wider than what
            // is drawn, so the check errs on the strict side.
            QVERIFY2(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width(),
                     qPrintable(frame->objectName()));
        }
        QHeaderView* header = control<QTreeView>(*form, "lvwCampaigns")->header();
        // Only the first three columns are visible; the others have no width in which a caption
        // could fit.
        for (int column = 0; column < 3; ++column) {
            const QString text = campaignList(*form).headerData(column, Qt::Horizontal).toString();
            QVERIFY(header->fontMetrics().horizontalAdvance(text) < header->sectionSize(column));
        }
    }

    // Whatever the font, nothing of a caption is drawn in the outermost pixel at either side of its box.
    void everyCaptionLeavesAMarginInsideItsBox()
    {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96) {
            QSKIP("the margin is measured for a 96 dpi screen");
        }
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label == statusLine()) {
                continue;
            }
            // The label is drawn with its text, then emptied and drawn again. What differs between
            // the two pictures is the ink of the caption alone, whatever background or frame the
            // style adds.
            const QImage drawn = label->grab().toImage();
            const QString caption = label->text();
            label->clear();
            const auto [first, last] = inkColumns(drawn, label->grab().toImage());
            // Put back before the checks, since a failed check leaves the function at once.
            label->setText(caption);
            QVERIFY2(first <= last, qPrintable(label->objectName() + " shows nothing"));
            // In a label 49 pixels wide the columns run from 0 to 48, and ink may reach from 1 to
            // 47. The check before this one has ruled out the empty result, whose values would
            // make no sense here.
            QVERIFY2(first >= 1 && last <= label->width() - 2,
                     qPrintable(QStringLiteral("%1: ink in columns %2 to %3 of %4")
                                    .arg(label->objectName())
                                    .arg(first)
                                    .arg(last)
                                    .arg(label->width())));
        }
    }

    // The drop-down's list is a popup window of its own, to which Qt hands the drop-down's font itself.
    void noControlSetsAFontOfItsOwn()
    {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            if (control->isWindow()) {
                continue;
            }
            // Qt sets this attribute on a widget that was given a font. Such a control would no
            // longer wholly follow the window's font, and a larger font for the form would leave
            // it behind.
            QVERIFY2(!control->testAttribute(Qt::WA_SetFont), qPrintable(control->objectName()));
        }
    }

    // Label8 and the details frame's caption are drawn in the highlight colour; the frame's own labels
    // keep the window's text colour.
    void highlightColourMarksTheExplanationAndTheDetailsCaption()
    {
        QPalette palette = form->palette();
        // Red stands in for the highlight colour because showsRed() can find it reliably. The
        // palette is changed after the form was built, so the colour must also follow a later
        // change.
        palette.setColor(QPalette::Highlight, Qt::red);
        form->setPalette(palette);

        QVERIFY(showsRed(control<QLabel>(*form, "Label8")->grab().toImage()));
        // The style alone knows where it draws the caption. Asking it for the rectangle keeps the
        // rest of the frame, with the list and the boxes in it, out of the picture.
        QStyleOptionGroupBox option;
        option.initFrom(control<QGroupBox>(*form, "frCampaignInfo"));
        option.text = control<QGroupBox>(*form, "frCampaignInfo")->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect caption = control<QGroupBox>(*form, "frCampaignInfo")
                                  ->style()
                                  ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                                   control<QGroupBox>(*form, "frCampaignInfo"));
        QVERIFY(showsRed(control<QGroupBox>(*form, "frCampaignInfo")->grab(caption).toImage()));
        // A palette set on a frame passes down to its children, so the highlighted caption could
        // easily colour the labels inside as well. Label4 stands in that frame and shows that it
        // does not.
        QVERIFY(!showsRed(control<QLabel>(*form, "Label4")->grab().toImage()));
        QVERIFY(!showsRed(control<QGroupBox>(*form, "Frame1")->grab().toImage()));
    }

    // Below its rows each list shows its background: the window background, and the button face.
    void listsUseTheirSystemColours_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("role");
        // The role is kept as a plain int in the table and turned back into a QPalette::ColorRole
        // by the test.
        QTest::newRow("campaigns") << "lvwCampaigns" << int(QPalette::Base);
        QTest::newRow("statistics") << "lvwStats" << int(QPalette::Button);
    }
    void listsUseTheirSystemColours()
    {
        QFETCH(QString, list);
        QFETCH(int, role);
        auto* view = qobject_cast<QTreeView*>(widgetNamed(list));
        QVERIFY(view);
        const QImage shown = view->viewport()->grab().toImage();
        const QColor expected = form->palette().color(QPalette::ColorRole(role));
        // Near the lower right corner, where neither the empty campaign list nor the six rows of
        // statistics reach, so the pixel shows bare background.
        QCOMPARE(shown.pixelColor(shown.width() - 2, shown.height() - 2).rgb(), expected.rgb());
        // Were both colours the same, the comparison above could not tell a list with the wrong
        // role from one with the right role.
        QVERIFY(form->palette().color(QPalette::Base) != form->palette().color(QPalette::Button));
    }

    // Where no icon theme has it, the window shows the project's own picture.
    void windowShowsTheProjectsIcon()
    {
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        // At 32 pixels one strongly blue, opaque pixel is enough, so the check does not depend on
        // how the picture is scaled.
        QVERIFY(showsTheIconsBlue(icon.pixmap(32).toImage()));
    }

    // Once installed, the icon comes from the theme by the name the desktop entry gives it.
    void windowTakesTheDesktopEntrysIconFromTheTheme()
    {
        // The path comes from the build as a string literal, so the test reads the project's own
        // desktop entry and not a copied name.
        QFile entry(QStringLiteral(DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        // The multiline option lets ^ and $ match at each line of the entry, and the capture takes
        // what follows "Icon=". Without it the pattern would be tried against the file as a whole.
        const QString iconName =
            QRegularExpression(QStringLiteral("^Icon=(.+)$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(entry.readAll()))
                .captured(1);
        QVERIFY(!iconName.isEmpty());

        // A theme made for this test alone, holding one plain red square under the entry's icon
        // name. A red window icon can then come only from a lookup by exactly that name.
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        QDir theme(themes.filePath(QStringLiteral("fixture")));
        QVERIFY(theme.mkpath(QStringLiteral("scalable/apps")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // A scalable directory for sizes from 8 to 512, which covers the 32 pixels asked for
        // below.
        index.write("[Icon Theme]\nName=fixture\nDirectories=scalable/apps\n\n"
                    "[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        // Closing writes the buffered text to disk, where the icon loader looks for it; the same
        // goes for the picture.
        index.close();
        QFile red(theme.filePath(QStringLiteral("scalable/apps/%1.svg").arg(iconName)));
        QVERIFY(red.open(QIODevice::WriteOnly));
        red.write("<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
                  "<rect width='128' height='128' fill='#ff0000'/></svg>");
        red.close();

        // Search paths and theme name are settings of the whole application, so they are
        // remembered here and put back below.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("fixture"));
        // A second form, built while the test's theme is in force, because the one from init() has
        // chosen its icon already.
        const Form1 installed{ServiceSettings()};
        // Drawn before the theme is put back, as a theme icon may load its picture only when it is
        // asked for one.
        const QImage shown = installed.windowIcon().pixmap(32).toImage();
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);
        // Compared after the settings are restored, so that a failure cannot leave the test's
        // theme to the tests that follow. The point is the middle of a 32-pixel picture.
        QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::red));
    }

    void tabMovesThroughTheControlsInTheirOrder()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(*form, "txtToken"));
        // Sixteen stops, and the first one again at the end, so the sixteen Tab presses also prove
        // that the order closes into a circle. The end date comes before the start date, and
        // cbOptimized is absent because a disabled control takes no focus.
        const QStringList order{
            "txtToken", "txtPassword", "txtClientEmail",    "txtEmail",     "lvwCampaigns",   "cmdGetAll",
            "txtName",  "cboStatus",   "txtEndDate",        "txtStartDate", "txtDailyBudget", "txtLanguage",
            "txtGeo",   "lvwStats",    "cmdUpdateCampaign", "cmdAddNew",    "txtToken"};
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 1; step < order.size(); ++step) {
            // Sent to whichever control has the focus by now, so one wrong step shifts all the
            // names after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    // Listing texts run far past QLineEdit's default limit of 32767 characters; whatever goes in comes out.
    void everyBoxHoldsTextOfAnyLength()
    {
        QVERIFY(shownActive());
        // One element has 35 characters, so 3000 of them make 105000, more than three times the
        // default limit.
        const QString longText = QStringLiteral("<country>Country number %1</country>").arg(0).repeated(3000);
        QVERIFY(longText.size() > 100000);
        const QList<QLineEdit*> boxes = form->findChildren<QLineEdit*>();
        // Guards the loop below: a search that missed the nested boxes would otherwise pass by
        // checking too little.
        QVERIFY(boxes.contains(control<QLineEdit>(*form, "txtPassword"))
                && boxes.contains(control<QLineEdit>(*form, "txtGeo")));
        for (QLineEdit* box : boxes) {
            const QByteArray name = box->objectName().toUtf8();
            box->setText(longText);
            QVERIFY2(box->text() == longText, name.constData());

            // A limit cuts pasted and typed text too, so the box is emptied and filled once more
            // from the clipboard, the way a user would do it.
            box->clear();
            QGuiApplication::clipboard()->setText(longText);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(box->text() == longText, name.constData());

            // The cursor goes to the end first, so the typed character must appear as number
            // 105001 and would be missing if the box were full.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_X);
            QVERIFY2(box->text() == longText + QLatin1Char('x'), name.constData());
        }
    }

    // Return and Enter press the focused button as Space does; no button is the window's default, so
    // Return in a text box presses none.
    void returnPressesTheFocusedButtonOnly_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("pressed");  // empty: none

        const char* const buttons[] = {"cmdGetAll", "cmdUpdateCampaign", "cmdAddNew"};
        // Three keys for each of three buttons make nine rows. Each expects a click on the focused
        // button and, by the check at the end, none on the other two.
        for (const char* button : buttons) {
            QTest::addRow("returnOn%s", capitalized(button).constData())
                << button << int(Qt::Key_Return) << 0 << false << button;
            // Enter on the number pad is a key of its own in Qt and arrives with the keypad
            // modifier, unlike Return.
            QTest::addRow("enterOn%s", capitalized(button).constData())
                << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << button;
            QTest::addRow("spaceOn%s", capitalized(button).constData())
                << button << int(Qt::Key_Space) << 0 << false << button;
        }
        // A held key sends repeated presses. Were they to count, holding Return would start one
        // command after another.
        QTest::newRow("returnHeldItsRepeatsPressNothingMore")
            << "cmdGetAll" << int(Qt::Key_Return) << 0 << true << "";
        QTest::newRow("returnInATextBox") << "txtEmail" << int(Qt::Key_Return) << 0 << false << "";
        QTest::newRow("returnInTheDetailFields") << "txtGeo" << int(Qt::Key_Return) << 0 << false << "";
        QTest::newRow("enterInASecretBox")
            << "txtPassword" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "";
        QTest::newRow("returnInTheStatisticsList") << "lvwStats" << int(Qt::Key_Return) << 0 << false << "";
    }
    void returnPressesTheFocusedButtonOnly()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, pressed);
        QVERIFY(shownActive());
        // One spy for each button, by name. A QSignalSpy cannot be copied or moved, so the map
        // holds pointers.
        std::map<QString, std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            // A default button would be pressed by Return from elsewhere in a dialog, and an
            // auto-default one could become the default when it gets the focus.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            clicks[button->objectName()] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
        }
        // Exactly three buttons, each with its own name: two that shared one would end up in a
        // single entry.
        QCOMPARE(clicks.size(), std::size_t(3));
        QWidget* target = widgetNamed(focused);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        if (autoRepeat) {
            // keyClick() always sends a fresh press, so a repeat has to be made by hand; the last
            // argument marks it as one. Only the press is sent, without a release.
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
            QCoreApplication::sendEvent(target, &repeat);
        } else {
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }

        for (const auto& [button, spy] : clicks) {
            // An empty expected name matches no button, so in those rows every count must be 0.
            QVERIFY2(spy->count() == (button == pressed ? 1 : 0), qPrintable(button));
        }
    }

    // A screen reader names the two lists, and the status bar by the text it shows.
    void listsAndStatusBarHaveAccessibleNames()
    {
        // Asks the accessibility layer, as a screen reader does, and not the widget's property,
        // which may be empty while the name comes from elsewhere. A widget without an interface
        // gives a text that fails the comparison legibly.
        const auto name = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(not accessible)");
        };
        QCOMPARE(name(control<QTreeView>(*form, "lvwCampaigns")), QStringLiteral("Campaigns"));
        QCOMPARE(name(control<QTreeWidget>(*form, "lvwStats")), QStringLiteral("Statistics"));
        QCOMPARE(name(control<QStatusBar>(*form, "StatusBar1")), startUpStatus);
        // The name must follow every later write, from a result as well as from the busy state,
        // and not just hold the text from start-up.
        commands()->setStatusText(QStringLiteral("Error: soap:Client: no such account"));
        QCOMPARE(name(control<QStatusBar>(*form, "StatusBar1")),
                 QStringLiteral("Error: soap:Client: no such account"));
        commands()->SetControlsEnabled(false);
        QCOMPARE(name(control<QStatusBar>(*form, "StatusBar1")), busyStatus);
        // Leaves the busy state again, so that the application-wide wait pointer does not outlive
        // this test.
        commands()->SetControlsEnabled(true);
    }

    // Resting the pointer on the status line shows a text that the line cuts, whole; a text that fits
    // brings up nothing.
    void statusLineShowsACutTextWholeAsItsTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("pointSize");  // 0: the window's own font
        QTest::addColumn<bool>("tooltip");

        // 20 characters and six times 55 make 350, far more than a line at most 593 pixels wide
        // can show.
        const QString longError =
            QStringLiteral("Error: soap:Client: ")
            + QStringLiteral("the campaign's geo targeting names an unknown country; ").repeated(6);
        QTest::newRow("fits") << "Ok." << 0.0 << false;
        QTest::newRow("startUpTextFits") << startUpStatus << 0.0 << false;
        QTest::newRow("widerThanTheLine") << longError << 0.0 << true;
        // Short enough in width, but the line has room for one row of text, so the second is cut.
        QTest::newRow("twoLines") << "Error: first line\nsecond line" << 0.0 << true;
        QTest::newRow("fitsInTheWindowsFontNotInALargerOne") << startUpStatus << 40.0 << true;
    }
    void statusLineShowsACutTextWholeAsItsTooltip()
    {
        QFETCH(QString, text);
        QFETCH(qreal, pointSize);
        QFETCH(bool, tooltip);
        QVERIFY(shownActive());
        // Set before the text, so that whether it fits is judged with the font in use. The last
        // row shows the very text that fits in the window's own font.
        setPointSize(pointSize);

        commands()->setStatusText(text);

        // The form reports the full text even when the line shows only a part of it.
        QCOMPARE(form->statusText(), text);
        const ShownToolTip shown = restingToolTip(statusLine());
        QVERIFY2(tooltip ? readsAs(shown.text, text) : shown.text.isEmpty(), qPrintable(shown.text));
    }

    // A text box that cuts its text shows it whole as its tooltip, as plain text and within the screen's
    // width; one that shows its text whole brings up none, nor does a masked box ever.
    void textBoxShowsACutTextWholeAsItsTooltip_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("pointSize");  // 0: the window's own font
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<bool>("oneLine");  // short enough for one line of the tooltip

        const QString geo = QStringLiteral("<countries>GB</countries><cities>London</cities>");
        // One element has 25 characters, so 300 of them make the 7500 in the row's name. There is
        // no space in them at which a tooltip could wrap, so it has to break inside the word to
        // stay within the screen.
        const QString manyLanguages = QStringLiteral("<languages>en</languages>").repeated(300);
        QTest::newRow("fits") << "txtName"
                              << "Spring Sale" << 0.0 << false << true;
        QTest::newRow("empty") << "txtGeo" << QString() << 0.0 << false << true;
        QTest::newRow("targetingWiderThanItsBox") << "txtGeo" << geo << 0.0 << true << true;
        QTest::newRow("aWordOf7500Characters") << "txtLanguage" << manyLanguages << 0.0 << true << false;
        // Tags and an entity that a tooltip would interpret if it took the text for rich text.
        // They must come out literally, with "&amp;" still five characters long.
        QTest::newRow("markupThatWouldReadAsRichText")
            << "txtName" << QStringLiteral("<b>Spring</b> &amp; <i>Summer</i> Sale ").repeated(3) << 0.0
            << true << false;
        QTest::newRow("fitsInTheWindowsFontNotInALargerOne") << "txtName"
                                                             << "Spring Sale" << 40.0 << true << true;
        // These texts are far too long for their boxes, yet no tooltip may appear, as it would
        // show in clear what the box hides.
        QTest::newRow("maskedPassword") << "txtPassword" << manyLanguages << 0.0 << false << false;
        QTest::newRow("maskedToken") << "txtToken" << manyLanguages << 0.0 << false << false;
    }
    void textBoxShowsACutTextWholeAsItsTooltip()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(qreal, pointSize);
        QFETCH(bool, tooltip);
        QFETCH(bool, oneLine);
        QVERIFY(shownActive());
        setPointSize(pointSize);
        auto* textBox = qobject_cast<QLineEdit*>(widgetNamed(box));
        QVERIFY(textBox);
        textBox->setText(text);

        const ShownToolTip shown = restingToolTip(textBox);
        if (!tooltip) {
            // Messages carry the first 200 characters at most, since some of these texts run to
            // thousands.
            QVERIFY2(shown.text.isEmpty(), qPrintable(shown.text.left(200)));
            return;
        }
        QVERIFY2(readsAs(shown.text, text), qPrintable(shown.text.left(200)));
        const QRect screen = textBox->screen()->geometry();
        // The screen is the one the box stands on, which matters when there are several of
        // different widths.
        QVERIFY2(shown.geometry.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1 px wide").arg(shown.geometry.width())));
        if (oneLine) {
            // A tooltip has some padding around its text, so its height is more than one line;
            // below two line spacings it cannot hold a second. With a spacing of 15 the limit is
            // 30 pixels.
            QVERIFY2(shown.geometry.height() < 2 * QFontMetrics(QToolTip::font()).lineSpacing(),
                     qPrintable(QStringLiteral("%1 px high").arg(shown.geometry.height())));
        }
    }

    void statusLineShowsOneTextThatOnlyItsWritesReplace()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        commands()->setStatusText(QStringLiteral("first"));
        // A second write takes the place of the first and is not queued or appended.
        commands()->setStatusText(QStringLiteral("Ok."));
        QCOMPARE(form->statusText(), QStringLiteral("Ok."));

        // Taken as a picture, because a temporary message could cover the line on the screen while
        // statusText() went on returning the right text.
        const QImage before = control<QStatusBar>(*form, "StatusBar1")->grab().toImage();
        // By default a QStatusBar hides its ordinary widgets while such a message shows, which
        // would cover the result of a command.
        control<QStatusBar>(*form, "StatusBar1")->showMessage(QStringLiteral("a temporary message"));
        // Qt sends a status tip when the pointer enters a control that has one, and an empty tip
        // when it leaves; the event travels up from the control to the window. Neither may replace
        // the text or blank it.
        QStatusTipEvent tip(QStringLiteral("a status tip"));
        QCoreApplication::sendEvent(control<QLineEdit>(*form, "txtName"), &tip);
        QStatusTipEvent emptyTip{QString()};
        QCoreApplication::sendEvent(control<QLineEdit>(*form, "txtName"), &emptyTip);
        QCOMPARE(form->statusText(), QStringLiteral("Ok."));
        QCOMPARE(control<QStatusBar>(*form, "StatusBar1")->grab().toImage(), before);
    }

    // A fault text from the service is shown as it reads, never as markup.
    void statusLineShowsMarkupAsText()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Read as markup, an empty italic element draws nothing, and both texts would look alike.
        // The pictures differ only if the tags themselves are drawn.
        commands()->setStatusText(QStringLiteral("Error: "));
        const QImage plain = control<QStatusBar>(*form, "StatusBar1")->grab().toImage();
        commands()->setStatusText(QStringLiteral("Error: <i></i>"));
        QVERIFY(control<QStatusBar>(*form, "StatusBar1")->grab().toImage() != plain);
    }

    void commandFrameShowsTheResultAndLeavesTheBusyState_data()
    {
        // Selects how the work ends: 0 returns a text, 1 throws a standard exception, and 2 throws
        // something that is not an exception class.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("status");
        QTest::newRow("resultText") << 0 << "Ok.";
        QTest::newRow("failureTheCommandDidNotCatch") << 1 << "Error: no such element";
        // A thrown value without a what() has no text to show, so the frame supplies a general
        // one.
        QTest::newRow("failureOfAnotherKind") << 2 << "Error: an unexpected failure";
    }
    void commandFrameShowsTheResultAndLeavesTheBusyState()
    {
        QFETCH(int, outcome);
        QFETCH(QString, status);
        // The state of the controls that a command must leave alone, compared once while it runs
        // and again after it has ended.
        const QStringList untouched = untouchedControls(*form);
        bool ran = false;
        commands()->runCommand([&]() -> QString {
            ran = true;
            // On failure QVERIFY and QCOMPARE leave the function with a bare return, which a
            // function returning a QString does not allow. The inner lambda returns nothing and so
            // can hold them; a failure there ends the inner checks, and the outer work goes on.
            [&] {
                QVERIFY(form->isBusy());
                QVERIFY(showsWaitPointer());
                QCOMPARE(form->statusText(), busyStatus);
                QVERIFY(!control<QTreeView>(*form, "lvwCampaigns")->isEnabled());
                QVERIFY(!control<QPushButton>(*form, "cmdGetAll")->isEnabled());
                QVERIFY(!control<QPushButton>(*form, "cmdUpdateCampaign")->isEnabled());
                QVERIFY(!control<QPushButton>(*form, "cmdAddNew")->isEnabled());
                QCOMPARE(untouchedControls(*form), untouched);
            }();
            if (outcome == 1) {
                throw std::runtime_error("no such element");
            }
            if (outcome == 2) {
                // An int is caught by no handler for std::exception, so the frame must also catch
                // everything else. Otherwise the busy state would never be left.
                throw 42;
            }
            return QStringLiteral("Ok.");
        });
        // Shows that the work ran before runCommand() returned. Without this the checks inside it
        // could be passed over unnoticed.
        QVERIFY(ran);
        QCOMPARE(form->statusText(), status);
        QVERIFY(!form->isBusy());
        QVERIFY(!showsWaitPointer());
        QVERIFY(commandControlsEnabled(*form));
        QCOMPARE(untouchedControls(*form), untouched);
    }

    // The list click's frame writes no result text: the status line keeps the busy text after it.
    void busyStateAloneKeepsTheBusyTextUnlessItFails_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("status");
        QTest::newRow("success") << false << busyStatus;
        QTest::newRow("failure") << true << "Error: cancelled";
    }
    void busyStateAloneKeepsTheBusyTextUnlessItFails()
    {
        QFETCH(bool, fails);
        QFETCH(QString, status);
        // Unlike runCommand(), this takes work that returns no text, so on success there is
        // nothing to put in place of the busy text. A failure is still written, with "Error: "
        // before the fault's own text.
        commands()->runInBusyState([&] {
            if (fails) {
                throw SoapFault(QStringLiteral("cancelled"));
            }
        });
        QCOMPARE(form->statusText(), status);
        QVERIFY(!form->isBusy());
        QVERIFY(!showsWaitPointer());
    }

    // Quit (Ctrl+Q on the Linux desktops) and Ctrl+W close the window wherever the focus is, as its close
    // button does: the window hides and the exchange, if any, is cancelled.
    void closingKeysCloseTheWindow_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("focused");
        // Which keys quit depends on the platform, and there may be none. The row is then made
        // with an empty sequence, so the report shows it as skipped and not as absent.
        const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
        // A text box, a list, a button and a drop-down handle keys in different ways, and none of
        // them may swallow the closing keys.
        for (const char* focused : {"txtEmail", "lvwCampaigns", "cmdGetAll", "cboStatus"}) {
            QTest::addRow("ctrlWIn%s", capitalized(focused).constData())
                << QKeySequence(Qt::CTRL | Qt::Key_W) << focused;
            QTest::addRow("quitIn%s", capitalized(focused).constData())
                << (quit.isEmpty() ? QKeySequence() : quit.first()) << focused;
        }
    }
    void closingKeysCloseTheWindow()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, focused);
        if (keys.isEmpty()) {
            QSKIP("this platform has no Quit key");
        }
        // A window's shortcuts answer only while it is active, so without this the keys could go
        // nowhere.
        QVERIFY(shownActive());
        widgetNamed(focused)->setFocus();
        QTest::keySequence(widgetNamed(focused), keys);
        QVERIFY2(!form->isVisible(), qPrintable(keys.toString()));
    }

    // The control that had the focus when a command began has it again when the command ends: the busy state
    // disables it meanwhile, and no text box takes the focus in between and selects its text.
    void focusReturnsToTheControlThatStartedTheCommand_data()
    {
        QTest::addColumn<QString>("started");
        // The first four are disabled during a command and lose the focus through that. txtName
        // stays enabled and covers the case in which there is nothing to give back.
        for (const char* started :
             {"cmdGetAll", "cmdUpdateCampaign", "cmdAddNew", "lvwCampaigns", "txtName"}) {
            QTest::newRow(started) << started;
        }
    }
    void focusReturnsToTheControlThatStartedTheCommand()
    {
        QFETCH(QString, started);
        QVERIFY(shownActive());
        // Given as if by the Tab key, the way that makes a text box select its contents. The
        // selections are recorded after this, so they include its effect.
        widgetNamed(started)->setFocus(Qt::TabFocusReason);
        const QStringList selectedBefore = selectedTexts(*form);
        QWidgetList focusedMeanwhile;
        // Records every stop of the focus during the command, since a detour through a text box
        // would not be seen from the final state.
        const auto watch = connect(qApp, &QApplication::focusChanged, this,
                                   [&](QWidget*, QWidget* now) { focusedMeanwhile << now; });

        commands()->runCommand([&] {
            QTest::qWait(20);  // the window goes on handling events, as during an exchange
            return QStringLiteral("Ok.");
        });
        // Ends the recording before the checks, and before the list that the connection fills by
        // reference goes out of scope.
        disconnect(watch);

        QCOMPARE(QApplication::focusWidget(), widgetNamed(started));
        QCOMPARE(selectedTexts(*form), selectedBefore);
        for (QWidget* focused : focusedMeanwhile) {
            // When Qt disables the focused widget it moves the focus to the next one that can take
            // it, which here could be a text box. Only the box that started the command may appear
            // in the record.
            QVERIFY2(!qobject_cast<QLineEdit*>(focused) || focused == widgetNamed(started),
                     qPrintable(focused->objectName()));
        }
    }

    // Focus that the user gives to another control during the command stays there.
    void focusGivenElsewhereDuringTheCommandStays()
    {
        QVERIFY(shownActive());
        // This button is disabled when the command begins, so the frame has a focus to give back
        // at the end and must notice that the user has moved on.
        control<QPushButton>(*form, "cmdUpdateCampaign")->setFocus(Qt::TabFocusReason);
        commands()->runCommand([&] {
            // Text boxes stay enabled in the busy state, so the focus can really go there while
            // the command runs.
            control<QLineEdit>(*form, "txtDailyBudget")->setFocus(Qt::MouseFocusReason);
            return QStringLiteral("Campaign updated.");
        });
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(*form, "txtDailyBudget"));
    }

    void enteringTwiceAndLeavingOnceRestoresThePointer()
    {
        commands()->SetControlsEnabled(false);
        // Qt stacks override pointers: two entries with one exit would leave a wait pointer on the
        // stack. Entering again while busy must therefore add nothing, so that a single exit ends
        // the state.
        commands()->SetControlsEnabled(false);
        commands()->SetControlsEnabled(true);
        QVERIFY(!showsWaitPointer());
        QVERIFY(!form->isBusy());
        // Leaving the busy state writes no text of its own; that is left to the command's result.
        QCOMPARE(form->statusText(), busyStatus);
    }
};

// Creates a full QApplication, which the widgets, the clipboard and the focus checks need.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
