#pragma once
// The program's help window: local HTML pages of the help folder (sys/help.h) in a text
// browser, with the contents page and back/forward. One window per program, reused for every
// topic; a topic without a page is said in the window itself.

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;
class QToolBar;

namespace ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `topic` of `folder` (the start page for an empty topic) in the program's help
    // window, created on first use, above the window of `owner` (which may be modal).
    static HelpWindow *showTopic(QWidget *owner, const QString &folder, const QString &topic);
    // The help window when one is open, else null.
    static HelpWindow *instance();

    QTextBrowser *browser() const { return brwPomoc; }
    // The topic last asked for, and whether it had a page.
    QString topic() const { return m_topic; }
    bool pageFound() const { return m_found; }
    // The file shown for that topic, empty when it had none.
    QString pageFile() const { return m_file; }

private:
    HelpWindow();
    void showPage(const QString &folder, const QString &topic);
    void showMissing(const QString &folder, const QString &topic);
    void updateCaption();

    QTextBrowser *brwPomoc = nullptr;
    QAction *actSpis = nullptr;
    QAction *actWstecz = nullptr;
    QAction *actDalej = nullptr;
    QString m_folder, m_topic, m_file;
    bool m_found = false;
    static QPointer<HelpWindow> s_instance;
};

} // namespace ui
