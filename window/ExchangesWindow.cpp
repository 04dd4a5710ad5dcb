/*
 * Lays out a list of exchanges above two text panes and keeps the panes in step with the list's
 * current row. Once follow is called, the client's signals feed the list model, and the model's
 * and the selection's signals come back to this window. Changes to the current row go through
 * showSelectedSoon, which gathers them into one refill from the event loop, or leaves it to
 * showEvent while the window is hidden. Copy and Save As build their text from the model's record,
 * not from the panes.
 */
#include "ExchangesWindow.h"

#include "ExchangeListModel.h"
#include "ExchangeText.h"
#include "SoapClient.h"
#include "XmlHighlighter.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A read-only text that the keyboard reaches and selects in, Tab moving on rather than typed.
QPlainTextEdit* exchangeTextView(const QString& name, QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setAccessibleName(name);
    view->setReadOnly(true);
    view->setUndoRedoEnabled(false);
    // Must follow setReadOnly, which sets the interaction flags itself and would undo the keyboard
    // selection.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new XmlHighlighter(view->document(), view->palette());
    return view;
}

QWidget* captioned(QLabel* caption, QWidget* content, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buddy makes the caption's access key work: Alt+Q in "Re&quest" moves the focus to the
    // request text.
    caption->setBuddy(content);
    layout->addWidget(caption);
    layout->addWidget(content, 1);
    return panel;
}

}  // namespace

ExchangesWindow::ExchangesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_exchanges(new ExchangeListModel(this))
{
    setObjectName(QStringLiteral("ExchangesWindow"));
    setWindowTitle(QStringLiteral("SOAP Exchanges"));
    setAccessibleName(windowTitle());
    resize(960, 640);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("exchangeList"));
    m_list->setAccessibleName(QStringLiteral("Exchanges"));
    // The model comes before the header and selection calls: without it the header has no sections
    // to size, and setModel gives the view a new selection model, which is the one connected to
    // below.
    m_list->setModel(m_exchanges);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Lets the view take one row's height for all instead of measuring each, which matters as the
    // list grows.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    // Status takes the width the other columns leave; stretching of the last section is off so
    // that it does not compete.
    m_list->header()->setSectionResizeMode(ExchangeListModel::Status, QHeaderView::Stretch);
    m_list->setColumnWidth(ExchangeListModel::Time, 100);
    m_list->setColumnWidth(ExchangeListModel::Operation, 190);
    m_list->setColumnWidth(ExchangeListModel::Outcome, 140);

    m_request = exchangeTextView(QStringLiteral("Request"), this);
    m_reply = exchangeTextView(QStringLiteral("Reply"), this);
    auto* texts = new QSplitter(Qt::Horizontal, this);
    texts->addWidget(captioned(new QLabel(QStringLiteral("Re&quest"), this), m_request, texts));
    texts->addWidget(captioned(new QLabel(QStringLiteral("Re&ply"), this), m_reply, texts));
    auto* panes = new QSplitter(Qt::Vertical, this);
    panes->addWidget(m_list);
    panes->addWidget(texts);
    // Spare height is shared one to three, in favour of the texts.
    panes->setStretchFactor(0, 1);
    panes->setStretchFactor(1, 3);
    panes->setChildrenCollapsible(false);

    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyExchange"));
    m_saveAs = new QPushButton(QStringLiteral("&Save As\u2026"), this);
    m_saveAs->setObjectName(QStringLiteral("saveExchange"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("closeExchanges"));
    for (QPushButton* button : {m_copy, m_saveAs, m_close}) {
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_saveAs);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panes, 1);
    layout->addLayout(buttons);

    // Each call places its second widget after its first, so the pairs must be linked in this
    // order to form one chain from the list to Close.
    setTabOrder(m_list, m_request);
    setTabOrder(m_request, m_reply);
    setTabOrder(m_reply, m_copy);
    setTabOrder(m_copy, m_saveAs);
    setTabOrder(m_saveAs, m_close);
    m_list->setFocus();
    // Called by hand because no row change has been signalled yet: it disables Copy and Save As.
    // The texts are left alone, as the window is still hidden.
    currentRowChanged();

    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_copy, &QPushButton::clicked, this, &ExchangesWindow::copyClicked);
    connect(m_saveAs, &QPushButton::clicked, this, &ExchangesWindow::saveAsClicked);
    connect(m_exchanges, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsAdded(first, last); });
    // Only the first row of the changed range is passed on, so this relies on the model reporting
    // changed rows one at a time.
    connect(m_exchanges, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { rowChanged(topLeft.row()); });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ExchangesWindow::currentRowChanged);
}

// Call it once per client: a second call would connect the signals again and add each exchange
// twice. Exchanges started before the call are not listed.
void ExchangesWindow::follow(const SoapClient& client)
{
    connect(&client, &SoapClient::exchangeStarted, m_exchanges, &ExchangeListModel::add);
    connect(&client, &SoapClient::exchangeFinished, m_exchanges, &ExchangeListModel::update);
}

void ExchangesWindow::showAndRaise()
{
    show();
    raise();
    activateWindow();
}

void ExchangesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fills the panes directly, since the requests made while the window was hidden were dropped.
    showSelected();
}

int ExchangesWindow::currentRow() const
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// With row 4 current, a new row 5 gives first - 1 = 4 and the selection moves on to 5; with row 2
// current it stays. This counts on new rows being appended at the end. Moving the current row also
// triggers the refill through currentRowChanged.
void ExchangesWindow::rowsAdded(int first, int last)
{
    // Follows the newest while the user looks at the newest (or at none).
    const int current = currentRow();
    if (current < 0 || current == first - 1) {
        m_list->setCurrentIndex(m_exchanges->index(last, 0));
    }
}

void ExchangesWindow::rowChanged(int row)
{
    if (row == currentRow()) {
        showSelectedSoon();
    }
}

void ExchangesWindow::currentRowChanged()
{
    const bool selected = currentRow() >= 0;
    m_copy->setEnabled(selected);
    m_saveAs->setEnabled(selected);
    showSelectedSoon();
}

void ExchangesWindow::showSelectedSoon()
{
    // While a refill is waiting, further requests are covered by it, because it reads the row and
    // the record only when it runs.
    if (m_showPending || !isVisible()) {
        return;  // a hidden window fills its texts when shown
    }
    m_showPending = true;
    // With this window as the context object, the timer's call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the fill, so that a change arriving from then on can queue another one.
        m_showPending = false;
        showSelected();
    });
}

void ExchangesWindow::showSelected()
{
    const int row = currentRow();
    if (row < 0) {
        m_request->clear();
        m_reply->clear();
        return;
    }
    const SoapExchange& exchange = m_exchanges->exchange(row);
    // Both panes are set anew even if only the reply changed, which puts the cursor back at the
    // start and drops a text selection.
    m_request->setPlainText(requestText(exchange));
    m_reply->setPlainText(replyText(exchange));
}

void ExchangesWindow::copyClicked()
{
    if (currentRow() >= 0) {
        // The copied text also has the opening and closing lines, which the panes do not show, and
        // is current even while a refill is pending.
        QGuiApplication::clipboard()->setText(exchangeText(m_exchanges->exchange(currentRow())));
    }
}

void ExchangesWindow::saveAsClicked()
{
    if (currentRow() < 0) {
        return;
    }
    // Taken now: the dialog runs the event loop, in which the list may drop the row.
    const QString text = exchangeText(m_exchanges->exchange(currentRow()));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save SOAP Exchange"),
                                                      QStringLiteral("soap-exchange.txt"),
                                                      QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
    // any step leaves an existing file as it was. The steps stop at the first failure, whose
    // reason errorString then gives. Without the Text flag, line ends are written as "\n" on every
    // platform.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        QMessageBox::warning(this, QStringLiteral("Save As"),
                             QStringLiteral("The exchange could not be saved to %1: %2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
