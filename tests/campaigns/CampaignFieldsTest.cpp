// The table of a campaign's fields against the window: every field has its column in the campaign list,
// headed and as wide as the table says, and every field with a details box shows in exactly one box of
// its kind and goes back from it into the update's fragment under its element; the id shows in no box and
// goes back from the selected row. Driven from the table, so that a field added to it is checked as well.

#include "CampaignFields.h"
#include "CampaignListModel.h"
#include "CampaignTestWindow.h"
#include "ServiceReplies.h"
#include "TwipsScale.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

QString elementName(const CampaignField& field)
{
    return QStringView(field.element).toString();
}

// A text for `field` that no other field's text equals, as the field can take it: a status the
// choice offers, a day of ten characters, well-formed markup. `round` makes a second set of texts.
QString textFor(const CampaignField& field, int round, const QComboBox& statuses)
{
    if (field.box == DetailsBox::StatusChoice) {
        return statuses.itemText(round % statuses.count());
    }
    switch (field.update) {
    case UpdateForm::Text:
        return QStringLiteral("%1 %2").arg(elementName(field)).arg(round);
    case UpdateForm::Day:
        return QStringLiteral("20%1-0%2-%3").arg(10 + round).arg(round + 1).arg(10 + int(field.field));
    case UpdateForm::Markup:
        return QStringLiteral("<%1 round=\"%2\"/>").arg(elementName(field)).arg(round);
    }
    return {};
}

}  // namespace

class CampaignFieldsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

    QComboBox& statuses() const { return *control<QComboBox>(window->form, "cboStatus"); }

    CampaignRow::Texts texts(int round) const
    {
        CampaignRow::Texts row;
        for (const CampaignField& field : campaignFields) {
            row[field.field] = textFor(field, round, statuses());
        }
        return row;
    }

    // The details frame's boxes that show `text`: text boxes by their text, choices by their chosen item.
    QWidgetList boxesShowing(const QString& text) const
    {
        QWidgetList showing;
        const auto* frame = control<QGroupBox>(window->form, "frCampaignInfo");
        for (QLineEdit* box : frame->findChildren<QLineEdit*>()) {
            if (box->text() == text) {
                showing << box;
            }
        }
        for (QComboBox* choice : frame->findChildren<QComboBox*>()) {
            if (choice->currentIndex() >= 0 && choice->currentText() == text) {
                showing << choice;
            }
        }
        return showing;
    }

private slots:
    void init() { window = std::make_unique<CampaignTestWindow>(); }
    void cleanup() { window.reset(); }

    void everyFieldHasItsColumn()
    {
        const CampaignRow::Texts row = texts(0);
        window->showRows({QStringList(row.begin(), row.end())});
        const auto* list = control<QTreeView>(window->form, "lvwCampaigns");
        const TwipsScale twips = TwipsScale::forScreen(QGuiApplication::primaryScreen());

        QCOMPARE(list->header()->count(), int(campaignFields.size()));
        for (const CampaignField& field : campaignFields) {
            const int column = field.field;
            QCOMPARE(campaignList(window->form).headerData(column, Qt::Horizontal).toString(),
                     QString::fromLatin1(field.header));
            QCOMPARE(list->header()->sectionSize(column), twips.x(field.columnWidth));
            QCOMPARE(campaignList(window->form).index(0, column).data().toString(), row[field.field]);
        }
    }

    void everyFieldWithABoxShowsInItAndGoesBackFromIt()
    {
        const CampaignRow::Texts listed = texts(0);
        window->showRows({QStringList(listed.begin(), listed.end())});
        window->replyWith(flagReply("true"));
        window->replyWith(statsReply(""));
        window->click(0);

        CampaignRow::Texts typed = texts(1);
        for (const CampaignField& field : campaignFields) {
            const QWidgetList boxes = boxesShowing(listed[field.field]);
            if (field.box == DetailsBox::None) {
                QVERIFY2(boxes.isEmpty(), field.header);
                typed[field.field] = listed[field.field];
                continue;
            }
            QVERIFY2(boxes.size() == 1, field.header);
            if (field.box == DetailsBox::StatusChoice) {
                auto* choice = qobject_cast<QComboBox*>(boxes.first());
                QVERIFY2(choice, field.header);
                choice->setCurrentIndex(choice->findText(typed[field.field]));
            } else {
                auto* box = qobject_cast<QLineEdit*>(boxes.first());
                QVERIFY2(box, field.header);
                box->setText(typed[field.field]);
            }
        }
        window->replyWith("<updateCampaignResponse/>");
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        QString fragment;
        for (const CampaignField& field : campaignFields) {
            fragment += QStringLiteral("<%1>%2</%1>").arg(elementName(field), typed[field.field]);
        }
        QCOMPARE(window->request(window->requestCount() - 1).parameter("campaign"),
                 canonicalMarkup(fragment));
    }
};

QTEST_MAIN(CampaignFieldsTest)
#include "CampaignFieldsTest.moc"
