#pragma once
// The common frame of the database wizard's pages: a picture on the left, a bold title,
// a short explanation in a borderless list, the page's own controls and the buttons at the
// bottom right. Pages are top-level windows, modal and kept above the main window, which
// stays disabled behind them.

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    WizardPage(const QString &sObjectName, bool bTrybAdmin);

    bool bTrybAdmin;

    QLabel *lblWelcome = nullptr;
    QListWidget *lstWelcome = nullptr;

    // Shows the page above the main window (transient for it, so a window manager never
    // puts it behind) and brings it to the front.
    void vPokazNad(QWidget *main);

protected:
    void setExplanation(const QStringList &lines);
    // Where a page puts its own controls, and its buttons.
    QVBoxLayout *body() const { return m_body; }
    QHBoxLayout *buttonRow() const { return m_buttons; }
    void centreOnScreen();
    // The button Enter presses (a page is no dialog, so no button is the default by itself);
    // Enter on another button presses that one.
    void setDefaultButton(QPushButton *button);
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVBoxLayout *m_body;
    QHBoxLayout *m_buttons;
    QPointer<QPushButton> m_default;
};
