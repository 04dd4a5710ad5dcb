#include "Form1Layout.h"

#include "CampaignFields.h"
#include "CampaignListModel.h"
#include "CommandButton.h"
#include "HighlightCaptionFrame.h"
#include "KeyboardClickView.h"
#include "TextBox.h"
#include "TwipsScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

#include <cstring>
#include <iterator>
#include <optional>

namespace {

// The kinds of control the window is made of, each made with the settings that all of its kind share.
enum class Kind {
    Note,            // a left-aligned label in the highlight colour that wraps its text
    Frame,           // a frame with a caption
    HighlightFrame,  // a frame whose caption is in the highlight colour
    Label,           // a right-aligned caption; it names the control of the next row
    TextBox,         // a single-line text box that holds a text of any length
    SecretBox,       // a text box that masks its text
    Button,          // a command button that Return, Enter and Space press while it has the focus
    Choice,          // a drop-down list to choose from, not to type in; its text: the items, one a line
    Flag,            // a check box without a caption, showing a flag that the user cannot change
    CampaignList,    // a report view of the campaign rows (its model "campaignRows") on the window background
    StatisticsList,  // a report view of its own rows on the button face
    StatusBar,       // without a size grip: the window has a fixed size
};

struct Control {
    Kind kind;
    const char* name;
    const char* frame;             // the frame it stands in; nullptr: the window
    const char* text;              // its caption or initial text; a list's name for a screen reader
    int left, top, width, height;  // in twips, inside its frame
    // A details box: the campaign field it shows, and that the update reads back from it.
    std::optional<CampaignRow::Field> shows = std::nullopt;
};

// The window's controls from top to bottom, each frame before what stands in it.
constexpr Control layout[] = {
    {Kind::Note, "Label8", nullptr,
     "This demo shows how simply the Quillon SSL SOAP component works with the campaign services of the "
     "Google AdWords API. The Quillon SSL SOAP component must be installed for the demo to work.",
     120, 120, 6735, 615},
    {Kind::Frame, "Frame1", nullptr, "AdWords Account Information", 120, 840, 8655, 1335},
    {Kind::Label, "Label1", "Frame1", "Email:", 240, 405, 735, 195},
    {Kind::TextBox, "txtEmail", "Frame1", "youremail", 1080, 360, 2895, 285},
    {Kind::Label, "Label3", "Frame1", "Password:", 240, 810, 735, 195},
    {Kind::SecretBox, "txtPassword", "Frame1", "yourpassword", 1080, 765, 2895, 285},
    {Kind::Label, "Label5", "Frame1", "Token:", 3960, 405, 735, 195},
    {Kind::SecretBox, "txtToken", "Frame1", "YOUR_DEVELOPER_TOKEN", 4920, 360, 2175, 285},
    {Kind::Label, "Label2", "Frame1", "Client Email:", 3960, 810, 735, 195},
    {Kind::TextBox, "txtClientEmail", "Frame1", "clientemail", 4920, 765, 2175, 285},
    {Kind::Button, "cmdGetAll", "Frame1", "Connect", 7320, 705, 1215, 405},
    {Kind::CampaignList, "lvwCampaigns", nullptr, "Campaigns", 120, 2280, 8655, 2535},
    {Kind::HighlightFrame, "frCampaignInfo", nullptr, "Campaign Info && Stats", 120, 4920, 8655, 3375},
    {Kind::Label, "Label4", "frCampaignInfo", "Name:", 480, 375, 1215, 255},
    {Kind::TextBox, "txtName", "frCampaignInfo", "", 1800, 360, 2655, 285, CampaignRow::Name},
    {Kind::Label, "Label6", "frCampaignInfo", "Status:", 480, 765, 1215, 255},
    {Kind::Choice, "cboStatus", "frCampaignInfo", "Active\nPending\nEnded\nPaused\nDeleted\nSuspended", 1800,
     735, 2655, 315, CampaignRow::Status},
    {Kind::Label, "Label7", "frCampaignInfo", "Start Date:", 480, 1155, 1215, 255},
    {Kind::TextBox, "txtStartDate", "frCampaignInfo", "", 1800, 1140, 2655, 285, CampaignRow::StartDay},
    {Kind::Label, "Label9", "frCampaignInfo", "End Date:", 480, 1530, 1215, 255},
    {Kind::TextBox, "txtEndDate", "frCampaignInfo", "", 1800, 1515, 2655, 285, CampaignRow::EndDay},
    {Kind::Label, "Label10", "frCampaignInfo", "Daily Budget:", 480, 1905, 1215, 255},
    {Kind::TextBox, "txtDailyBudget", "frCampaignInfo", "", 1800, 1890, 2655, 285, CampaignRow::DailyBudget},
    {Kind::Label, "Label11", "frCampaignInfo", "Language Targetting:", 120, 2280, 1575, 255},
    {Kind::TextBox, "txtLanguage", "frCampaignInfo", "", 1800, 2265, 2655, 285,
     CampaignRow::LanguageTargeting},
    {Kind::Label, "Label12", "frCampaignInfo", "Geo Targetting:", 480, 2655, 1215, 255},
    {Kind::TextBox, "txtGeo", "frCampaignInfo", "", 1800, 2640, 2655, 285, CampaignRow::GeoTargeting},
    {Kind::Label, "Label13", "frCampaignInfo", "Optimized Ad Serving", 120, 3000, 1575, 255},
    {Kind::Flag, "cbOptimized", "frCampaignInfo", "", 1800, 3000, 615, 255},
    {Kind::StatisticsList, "lvwStats", "frCampaignInfo", "Statistics", 4560, 360, 3975, 1695},
    {Kind::Button, "cmdUpdateCampaign", "frCampaignInfo", "Update", 6000, 2280, 1215, 405},
    {Kind::Button, "cmdAddNew", "frCampaignInfo", "Add New", 6000, 2760, 1215, 375},
    {Kind::StatusBar, "StatusBar1", nullptr, "", 0, 8385, 8895, 375},
};

// The order in which Tab moves the focus, and from the last back to the first.
const char* const focusOrder[] = {
    "txtToken", "txtPassword", "txtClientEmail", "txtEmail",          "lvwCampaigns",   "cmdGetAll",
    "txtName",  "cboStatus",   "txtEndDate",     "txtStartDate",      "txtDailyBudget", "txtLanguage",
    "txtGeo",   "lvwStats",    "cbOptimized",    "cmdUpdateCampaign", "cmdAddNew",
};

static_assert(
    [] {
        for (const CampaignField& field : campaignFields) {
            const Kind kind = field.box == DetailsBox::StatusChoice ? Kind::Choice : Kind::TextBox;
            int boxes = 0;
            for (const Control& control : layout) {
                if (control.shows == field.field) {
                    ++boxes;
                    if (control.kind != kind) {
                        return false;
                    }
                }
            }
            if (boxes != (field.box == DetailsBox::None ? 0 : 1)) {
                return false;
            }
        }
        return true;
    }(),
    "each campaign field with a details box has one box of its kind, and no other box shows it");

constexpr int statsColumnWidths[] = {1440, 2200};

// A report view named `name` for a screen reader: whole rows selected one at a time, no tree decoration,
// columns of fixed widths that the user cannot move.
QTreeView* reportView(QTreeView* view, const QString& name, QPalette::ColorRole background,
                      const TwipsScale& twips, const int* columnWidths, int columnCount)
{
    view->setAccessibleName(name);
    view->viewport()->setBackgroundRole(background);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    for (int column = 0; column < columnCount; ++column) {
        header->resizeSection(column, twips.x(columnWidths[column]));
    }
    return view;
}

QLabel* caption(const QString& text, Qt::Alignment horizontal, QWidget* parent, const TwipsScale& twips)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(horizontal | Qt::AlignTop);
    // A pixel (at 96 dpi) kept free at either end of every caption, so that none touches its box's edge
    // whatever the font: the font is chosen for the room inside.
    label->setContentsMargins(twips.x(15), 0, twips.x(15), 0);
    return label;
}

QLineEdit* textBox(const QString& text, QWidget* parent)
{
    auto* box = new TextBox(parent);
    box->setText(text);
    return box;
}

QWidget* make(Kind kind, const QString& text, QWidget* parent, const TwipsScale& twips)
{
    switch (kind) {
    case Kind::Note: {
        QLabel* note = caption(text, Qt::AlignLeft, parent, twips);
        note->setWordWrap(true);
        note->setForegroundRole(QPalette::Highlight);
        return note;
    }
    case Kind::Frame:
        return new QGroupBox(text, parent);
    case Kind::HighlightFrame:
        return new HighlightCaptionFrame(text, parent);
    case Kind::Label:
        return caption(text, Qt::AlignRight, parent, twips);
    case Kind::TextBox:
        return textBox(text, parent);
    case Kind::SecretBox: {
        QLineEdit* box = textBox(text, parent);
        box->setEchoMode(QLineEdit::Password);
        return box;
    }
    case Kind::Button:
        return new CommandButton(text, parent);
    case Kind::Choice: {
        auto* choice = new QComboBox(parent);
        choice->setEditable(false);
        choice->addItems(text.split(QLatin1Char('\n')));
        choice->setCurrentIndex(-1);
        return choice;
    }
    case Kind::Flag: {
        auto* flag = new QCheckBox(parent);
        flag->setEnabled(false);
        return flag;
    }
    // Both lists draw their items in the window-text colour; each has its columns before their widths.
    case Kind::CampaignList: {
        auto* list = new KeyboardClickView(parent);
        auto* rows = new CampaignListModel(list);
        rows->setObjectName(QStringLiteral("campaignRows"));
        list->setModel(rows);
        int widths[CampaignRow::FieldCount];
        for (const CampaignField& field : campaignFields) {
            widths[field.field] = field.columnWidth;
        }
        return reportView(list, text, QPalette::Base, twips, widths, std::size(widths));
    }
    case Kind::StatisticsList: {
        auto* list = new QTreeWidget(parent);
        list->setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
        return reportView(list, text, QPalette::Button, twips, statsColumnWidths,
                          std::size(statsColumnWidths));
    }
    case Kind::StatusBar: {
        auto* bar = new QStatusBar(parent);
        bar->setSizeGripEnabled(false);
        return bar;
    }
    }
    return nullptr;
}

}  // namespace

void layOutForm1(QWidget& window, const TwipsScale& twips)
{
    QLabel* naming = nullptr;  // the label of the row before, which names this row's control
    for (const Control& control : layout) {
        QWidget* frame = control.frame ? window.findChild<QWidget*>(QLatin1String(control.frame)) : &window;
        QWidget* made = make(control.kind, QString::fromLatin1(control.text), frame, twips);
        made->setObjectName(QLatin1String(control.name));
        made->setGeometry(twips.rect(control.left, control.top, control.width, control.height));
        if (naming) {
            naming->setBuddy(made);
        }
        naming = control.kind == Kind::Label ? static_cast<QLabel*>(made) : nullptr;
    }
    for (std::size_t i = 1; i < std::size(focusOrder); ++i) {
        QWidget::setTabOrder(laidOut<QWidget>(window, focusOrder[i - 1]),
                             laidOut<QWidget>(window, focusOrder[i]));
    }
    laidOut<QWidget>(window, focusOrder[0])->setFocus();
}

DetailBoxes detailBoxes(const QWidget& window)
{
    DetailBoxes boxes{};
    for (const Control& control : layout) {
        if (control.shows) {
            boxes[*control.shows] = laidOut<QWidget>(window, control.name);
        }
    }
    return boxes;
}

QString initialText(const char* name)
{
    for (const Control& control : layout) {
        if (std::strcmp(control.name, name) == 0) {
            return QString::fromUtf8(control.text);
        }
    }
    throw std::logic_error(std::string("the layout has no control named ") + name);
}
