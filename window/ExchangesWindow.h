#pragma once

#include <QWidget>

class ExchangeListModel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class SoapClient;

// "SOAP Exchanges": a top-level window beside the main one that lists the exchanges of a SOAP client
// (ExchangeListModel) and shows the selected one's request and reply as they went over the wire
// (ExchangeText.h), XML coloured, the password and the token masked by the component. It follows the
// exchanges from its making, shown or not, so that opened at any time it lists the run so far; closed
// (Esc, its close button) and opened again it shows the same list. While the newest row is selected (or
// none), each new exchange is selected as it starts: its request shows when sent, its reply when complete.
// "Copy" puts the selected exchange's text on the clipboard, "Save As..." writes it to a file the user
// names (UTF-8); nothing else is written anywhere.
//
//   auto exchanges = std::make_unique<ExchangesWindow>();
//   exchanges->follow(soap);
//   exchanges->showAndRaise();
class ExchangesWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own (Qt::Window), hidden.
    explicit ExchangesWindow(QWidget* parent = nullptr);

    // Lists `client`'s exchanges from now on.
    void follow(const SoapClient& client);

public slots:
    // Shows the window, or brings it to the front when shown, and activates it.
    void showAndRaise();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void rowsAdded(int first, int last);
    void rowChanged(int row);
    void currentRowChanged();
    void copyClicked();
    void saveAsClicked();

private:
    int currentRow() const;
    // The selected exchange's texts into the two views, at the next turn of the event loop and only while
    // shown: a command that is running is not slowed by them.
    void showSelectedSoon();
    void showSelected();

    ExchangeListModel* m_exchanges;
    QTreeView* m_list;
    QPlainTextEdit* m_request;
    QPlainTextEdit* m_reply;
    QPushButton* m_copy;
    QPushButton* m_saveAs;
    QPushButton* m_close;
    bool m_showPending = false;
};
