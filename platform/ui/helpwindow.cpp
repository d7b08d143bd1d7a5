/*
 * Shows local help pages in a text browser inside one reusable window. The static entry point
 * creates the window or takes the open one, attaches it to the caller's top-level window and then
 * loads the page, so a request for another topic replaces the content rather than opening a second
 * window. Loading looks the topic up through sys::helpPage; an empty file name leads to a built-in
 * "not found" page. The title follows the document in the browser, whether a topic request or a
 * clicked link put it there.
 */
#include "helpwindow.h"

#include "mdi.h"

#include <sys/help.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

QPointer<HelpWindow> HelpWindow::s_instance;

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmPomoc"));
    // Closing destroys the window, and the QPointer in s_instance then turns null by itself. That
    // is how instance() reports a closed window and why showTopic builds a new one next time.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pomoc"));

    auto *pasek = named(new QToolBar(this), QStringLiteral("tlbPomoc"));
    pasek->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSpis = pasek->addAction(QStringLiteral("Spis treści"));
    actSpis->setObjectName(QStringLiteral("actSpis"));
    actSpis->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    actWstecz = pasek->addAction(QStringLiteral("Wstecz"));
    actWstecz->setObjectName(QStringLiteral("actWstecz"));
    actWstecz->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    actDalej = pasek->addAction(QStringLiteral("Dalej"));
    actDalej->setObjectName(QStringLiteral("actDalej"));
    actDalej->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    auto *zamknij = pasek->addAction(QStringLiteral("Zamknij"));
    zamknij->setObjectName(QStringLiteral("actZamknij"));
    zamknij->setShortcut(QKeySequence(Qt::Key_Escape));
    zamknij->setShortcutContext(Qt::WindowShortcut);

    brwPomoc = named(new QTextBrowser(this), QStringLiteral("brwPomoc"));
    brwPomoc->setOpenExternalLinks(false);
    brwPomoc->setOpenLinks(true);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pasek);
    uklad->addWidget(brwPomoc);

    connect(actSpis, &QAction::triggered, this, [this] { showPage(m_folder, QString()); });
    connect(actWstecz, &QAction::triggered, brwPomoc, &QTextBrowser::backward);
    connect(actDalej, &QAction::triggered, brwPomoc, &QTextBrowser::forward);
    connect(zamknij, &QAction::triggered, this, &QWidget::close);
    connect(brwPomoc, &QTextBrowser::backwardAvailable, actWstecz, &QAction::setEnabled);
    connect(brwPomoc, &QTextBrowser::forwardAvailable, actDalej, &QAction::setEnabled);
    connect(brwPomoc, &QTextBrowser::sourceChanged, this, [this] { updateCaption(); });
    // The browser reports history changes by signal only, so the two actions start disabled by
    // hand; nothing has been visited yet.
    actWstecz->setEnabled(false);
    actDalej->setEnabled(false);
    resize(640, 520);
}

HelpWindow *HelpWindow::instance()
{
    return s_instance.data();
}

HelpWindow *HelpWindow::showTopic(QWidget *owner, const QString &folder, const QString &topic)
{
    HelpWindow *okno = s_instance.data();
    if (!okno) {
        okno = new HelpWindow;
        s_instance = okno;
    }
    // Kept as a window of the caller's top-level window so that a modal caller does not
    // block it; it goes when that window goes.
    QWidget *gora = owner ? owner->window() : MdiMainWindow::current();
    if (gora && okno->parentWidget() != gora) {
        // Changing the parent hides a widget and can move it. The geometry is put back here, and
        // the show() further down is needed even for a window that was already open.
        const QRect polozenie = okno->geometry();
        okno->setParent(gora, Qt::Window);
        okno->setGeometry(polozenie);
    }
    okno->showPage(folder, topic);
    okno->show();
    okno->raise();
    okno->activateWindow();
    return okno;
}

void HelpWindow::showPage(const QString &folder, const QString &topic)
{
    // The folder is remembered even when the page is missing, because the contents action asks for
    // the start page of m_folder.
    m_folder = folder;
    m_topic = topic;
    m_file = sys::helpPage(folder, topic);
    m_found = !m_file.isEmpty();
    if (m_found) {
        // Pages refer to pictures and other pages by relative names; the search path lets those be
        // found in the help folder.
        brwPomoc->setSearchPaths({folder});
        brwPomoc->setSource(QUrl::fromLocalFile(m_file));
    } else {
        showMissing(folder, topic);
    }
    // Needed for the missing page: setHtml does not emit sourceChanged, so the caption would
    // otherwise keep the title of the page before.
    updateCaption();
}

void HelpWindow::showMissing(const QString &folder, const QString &topic)
{
    // The topic and folder go into HTML and must be escaped. Both are passed to a single arg()
    // call, so a "%2" inside the topic is not itself replaced by the folder.
    const QString temat = topic.trimmed().isEmpty() ? QStringLiteral("strona startowa") : topic.toHtmlEscaped();
    brwPomoc->setHtml(QStringLiteral("<h2>Brak strony pomocy</h2>"
                                     "<p>Nie znaleziono strony pomocy <b>%1</b>.</p>"
                                     "<p>Strony pomocy programu znajdują się w katalogu <tt>%2</tt>. "
                                     "Jeżeli katalogu brakuje, należy ponownie zainstalować program.</p>")
                          .arg(temat, QDir::toNativeSeparators(folder).toHtmlEscaped()));
}

void HelpWindow::updateCaption()
{
    const QString tytul = brwPomoc->documentTitle();
    setWindowTitle(tytul.isEmpty() ? QStringLiteral("Pomoc") : QStringLiteral("Pomoc - ") + tytul);
}

} // namespace ui
