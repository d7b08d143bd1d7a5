#include "program.h"

#include "testing/aktualna.h"
#include "testing/demo.h"
#include "testing/windowchecks.h"


#include "administrator/aktualizacjaadmin.h"

#include <corelib/cdane.h>
#include <corelib/filters/tfrmfiltrdane.h>
#include <corelib/filters/tfrmfiltrpoz.h>
#include <corelib/filters/tfrmfiltrwybor.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <sys/passwords.h>
#include <ui/gauge.h>
#include <ui/mdi.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace program {

namespace {

// The template administration database at the console's version, as Administrator leaves it
// after its first login, once per process.
QString aktualnaBazaAdmin()
{
    // Both statics live until the process ends, so the upgraded file remains available for every
    // later Instalacja to copy.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kelma-XXXXXX"));
    static QString plik;
    if (plik.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("admin.fdb"));
        testenv::copyDatabaseTo(testenv::installationTemplate(true).adminDb, cel);
        testenv::Connection c(cel);
        c.tr.start();
        const QString od = sWersjaBazyAdmin(c.db, c.tr);
        c.tr.commit();
        if (aktualizujBazeAdmin(c.db, c.tr, od).bPrzerwana)
            throw std::runtime_error("the template administration database could not be upgraded");
        // Set only once the upgrade has gone through: after a throw above, plik is still empty and
        // the next call copies and upgrades again instead of handing out a half-upgraded file.
        plik = cel;
    }
    return plik;
}

class ModulTestowy : public shell::IModul {
public:
    ModulTestowy(Dziennik &d, QString nazwa) : m_d(d), m_nazwa(std::move(nazwa)) {}
    void vUsun() override
    {
        // Thrown before the log is written, so a module that refuses to go leaves its "+" entry
        // without a matching "-" one.
        if (m_nazwa == m_d.sPsuty)
            throw std::runtime_error("nie chce odejść");
        // dmMain is read at the moment of deletion, which lets a test see whether the modules went
        // before the session did.
        m_d.wpisy << QStringLiteral("-") + m_nazwa + (dmMain ? QString() : QStringLiteral("!bez sesji"));
    }

private:
    // A reference, not a copy: the log has to outlive the main window's modules, since vUsun still
    // writes to it while they are being removed.
    Dziennik &m_d;
    QString m_nazwa;
};

} // namespace

// The class declares folder ahead of inst, so the folder already exists when copyInstallation
// receives it; the order of those two members matters.
Instalacja::Instalacja(bool aktualna)
    : inst(testenv::copyInstallation(folder))
{
    testenv::copyDatabaseTo(aktualnaBazaAdmin(), inst.adminDb);
    // The administration database just copied in still names the template's company database.
    // Without this update a login would open the template shared by the other tests rather than
    // the copy in this folder.
    testenv::runStatement(inst.adminDb, QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = ? WHERE SCIEZKA = ?"),
                          {inst.companyDb, testenv::installationTemplate(true).companyDb});
    if (aktualna)
        testenv::podstawBazeAktualna(inst.companyDb);
    // The backup reminder and the year-turn offer are declined unless a test answers them.
    boxes.setFallback(testenv::Button::No);
    boxes.allowUnusedAnswers();
    // The single-instance lock and the log stay inside the test's folder.
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
}

// Unlike the other constructor, this one takes both databases as demo::kopia delivers them: no
// administration database is swapped in and no path is rewritten.
Instalacja::Instalacja(ZDemo)
    : inst(demo::kopia(folder))
{
    boxes.setFallback(testenv::Button::No);
    boxes.allowUnusedAnswers();
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
}

testenv::DialogHandler podajHasloSysdba()
{
    return testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        auto *okno = static_cast<TfrmHasloSysdba *>(d);
        // Lives until the handler ends, so the variable's object still exists while actOkExecute
        // runs below.
        const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "masterkey");
        okno->edtHaslo->setText(QStringLiteral("masterkey"));
        okno->actOkExecute();
    });
}

// Gives up without an error after 100 rounds, and returns at once for a null window. A caller that
// depends on the session has to check for it, as obejdzOkna does with dmMain.
void Instalacja::czekajNaLogowanie(shell::OknoGlowne *okno)
{
    // The result is taken from a queued call; nested dialogs run their own loops inside it.
    for (int i = 0; i < 100 && okno && okno->iStanLogowania == 1000; ++i)
        QApplication::processEvents();
}

void Instalacja::wypelnijLogowanie(const QString &login, const QString &haslo, const QDate &data)
{
    if (!shell::frmWelcome)
        throw std::runtime_error("no login window");
    shell::TfrmWelcome *w = shell::frmWelcome;
    // A login missing from the list gives index -1, which clears the choice, so the window is then
    // confirmed with no user selected rather than with the previous one.
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(login));
    w->edtHaslo->setText(haslo);
    w->dtpData->setDate(data);
    w->btnLogujClick();
}

int Instalacja::bazaId()
{
    return adminWartosc(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY")).toInt();
}

// The ID is drawn from the table's generator first, because the access row needs it too and a
// later draw from that generator will not return it again. With dostep false the user exists and
// is active but has no AD_BAZA_WORK row for the company database.
int Instalacja::dodajUzytkownika(const QString &login, const QString &haslo, bool dostep)
{
    const int id = adminWartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE")).toInt();
    admin(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                         "VALUES (?, ?, ?, 1, ?, ?, 'ADMIN', CURRENT_TIMESTAMP)"),
          {id, login, sys::hashPassword(haslo), QStringLiteral("Jan"), QStringLiteral("Kowalski")});
    if (dostep)
        admin(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                             "VALUES (GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, ?)"),
              {bazaId(), id});
    return id;
}

void Instalacja::admin(const QString &sql, const QVariantList &params) { testenv::runStatement(inst.adminDb, sql, params); }
QVariant Instalacja::adminWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.adminDb, sql, params); }
QVariant Instalacja::firmaWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.companyDb, sql, params); }

QString Instalacja::wersjaFirmy()
{
    return firmaWartosc(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString().trimmed();
}

// Replaces the creators in the window's own rows, so it has to run after the window is constructed
// and before the login uses them; zalogujZModulami keeps that order.
void podlaczModuly(shell::OknoGlowne &o, Dziennik &d)
{
    for (shell::OpisModulu &opis : o.opisy()) {
        const QString nazwa = opis.sPole;
        // The window and the log are captured by reference and must still exist when the row is
        // loaded. The name is copied, because the loop's variable is gone by then.
        opis.utworz = [&o, &d, nazwa](ui::Gauge *postep) {
            // For a field "modA" loaded with the gauge at 40, the progress gauge handed over and
            // the label reading "Kadry", the entry is "+modA 40 postęp [Kadry]".
            d.wpisy << QStringLiteral("+%1 %2%3 [%4]")
                           .arg(nazwa)
                           .arg(o.cgBiblioteka->progress())
                           .arg(postep == o.cgTemp ? QStringLiteral(" postęp") : QString())
                           .arg(o.lblComment->text());
            return std::make_unique<ModulTestowy>(d, nazwa);
        };
    }
}

namespace {

// Grid titles that read as field names and are the windows' given titles, each with its reason.
const QStringList kGivenTitles = {
    // The register dictionary's column of the register's own ledger document is titled so.
    QStringLiteral("grdRejestry: CZY_JV"),
    // The list of postings titles its task's identifier and code by their names.
    QStringLiteral("grdGrid: ID_ZADANIE"),
    QStringLiteral("grdGrid: KOD_ZADANIE"),
};

} // namespace

namespace {

// The PDF a window's preview is saved to, in a folder of this process's own: the test processes
// of a run share one temporary folder, and two walks saving, removing and reading one file name
// at once read each other's files, or none.
QString plikPodgladuOkna()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/podglad-XXXXXX"));
    return folder.filePath(QStringLiteral("podglad-okna.pdf"));
}

} // namespace

void checkFieldsAndTitles(const QString &path, QWidget *window, Findings &f)
{
    // First, while the focus is where the window put it.
    for (const QString &s : testenv::focusOutsideFields(window))
        f.noFieldFocus << path + QStringLiteral(": ") + s;
    for (const QString &s : testenv::fieldNameTitles(window, kGivenTitles))
        f.fieldTitles << path + QStringLiteral(": ") + s;
}

void checkWindow(const QString &path, QWidget *window, QWidget *main, Findings &f)
{
    const auto note = [&path](QStringList &into, const QStringList &found) {
        for (const QString &s : found)
            into << path + QStringLiteral(": ") + s;
    };
    checkFieldsAndTitles(path, window, f);
    note(f.cut, testenv::cutTexts(window));
    note(f.cut, testenv::cutTreeItems(window));
    // These findings share the cut list, so expectNone reports them under "cut texts" as well.
    note(f.cut, testenv::sameFaces(window));
    // The pages of the window's page controls other than the one it opens on, each shown in turn.
    for (QTabWidget *pages : window->findChildren<QTabWidget *>()) {
        // Visibility is judged relative to the window. Tabs nested in a page other than the opened
        // one count as hidden here, because each control is put back before the next is taken.
        if (!pages->isVisibleTo(window))
            continue;
        const int opened = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            // The opened page was already measured with the whole window above. With three pages,
            // the first opened and the last disabled, only the middle one is turned to.
            if (i == opened || !pages->isTabEnabled(i))
                continue;
            pages->setCurrentIndex(i);
            // Lets the newly shown page finish its layout; measured earlier, its texts would be
            // compared with stale sizes.
            QCoreApplication::processEvents();
            for (const QString &s : testenv::cutTexts(pages->widget(i)))
                f.cut << path + QStringLiteral(" [") + pages->tabText(i) + QStringLiteral("]: ") + s;
        }
        // The shortcut, Tab and key checks below have to see the window on the page it opened
        // with.
        pages->setCurrentIndex(opened);
    }
    note(f.ambiguous, testenv::ambiguousShortcuts(window, main));
    note(f.unreachable, testenv::unreachableByTab(window));
    note(f.menuLetters, testenv::popupLetterFaults(window));
    note(f.deafButtons, testenv::buttonsDeafToEnter(window));
    checkKeysAndPreview(path, window, f);
}

void checkKeysAndPreview(const QString &path, QWidget *window, Findings &f)
{
    const auto note = [&path](QStringList &into, const QStringList &found) {
        for (const QString &s : found)
            into << path + QStringLiteral(": ") + s;
    };
    note(f.keys, testenv::keysFromFields(window));
    note(f.previews, testenv::previewOfPrintKey(window, plikPodgladuOkna()));
}

void Okienka::zbierz(const QString &sciezka, testenv::Responder &r, Findings &f)
{
    for (const testenv::RecordedBox &b : r.boxes()) {
        bool dozwolone = false;
        // The loop runs on after a match, so an entry listed twice is marked used in both places
        // and zakoncz does not report the second. Path and text must both match: a text allowed
        // for "A/B" is still a finding under "A/C".
        for (qsizetype i = 0; i < m_dozwolone.size(); ++i)
            if (m_dozwolone[i].sciezka == sciezka && m_dozwolone[i].tekst == b.text) {
                m_uzyte[i] = true;
                dozwolone = true;
            }
        if (!dozwolone)
            f.boxes << QStringLiteral("%1: box \"%2\": \"%3\"").arg(sciezka, b.caption, b.text);
    }
    // Without this the same boxes would be filed again under the next item's path.
    r.clear();
}

// Meant for after the last zbierz; called earlier, it would report entries whose menu items have
// not run yet.
void Okienka::zakoncz(Findings &f) const
{
    for (qsizetype i = 0; i < m_dozwolone.size(); ++i)
        if (!m_uzyte[i])
            f.boxes << QStringLiteral("%1: the allowed box \"%2\" never came up")
                           .arg(m_dozwolone[i].sciezka, m_dozwolone[i].tekst);
}

namespace {

// A key pressed as a person presses it: into the control that has the focus in `okno`.
void klawisz(QWidget *okno, QKeyCombination k)
{
    QWidget *top = okno->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // Climbs to the nearest enclosing MDI frame and activates it, so that the key does not act on
    // whichever working window was active before.
    for (QWidget *w = okno; w; w = w->parentWidget())
        if (auto *ramka = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *obszar = ramka->mdiArea())
                obszar->setActiveSubWindow(ramka);
            break;
        }
    // Focus already inside the window is left alone, so the key goes to the field the window
    // chose. No focus at all counts as outside.
    if (!okno->isAncestorOf(QApplication::focusWidget()))
        okno->setFocus();
    QCoreApplication::processEvents();
    // Read after the events have run, since activation may have moved the focus again; the window
    // itself is the fallback when nothing holds it.
    QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : okno;
    QTest::keyClick(cel, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
}

// Goes round up to three times, because a window that stayed open at first may close once another
// has gone. Deferred deletions are sent explicitly, as processEvents alone may leave them pending,
// and the QPointers then turn null and are skipped.
void zamknijOkna(const QList<QPointer<QWidget>> &okna)
{
    for (int i = 0; i < 3; ++i) {
        for (const QPointer<QWidget> &w : okna)
            if (w)
                w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

void checkFilterAndPreview(const QString &sciezka, QWidget *lista, QWidget *main, testenv::Responder &boxes, Findings &f)
{
    // Nothing is on the allowed list, so every box collected through this object becomes a
    // finding.
    Okienka okienka({});
    const QString sFiltr = sciezka + QStringLiteral("/Filtr");
    klawisz(lista, Qt::CTRL | Qt::Key_F);
    if (!frmFiltrWybor) {
        f.unreachable << sFiltr + QStringLiteral(": Ctrl+F opened no filter choice");
    } else {
        checkWindow(sFiltr, frmFiltrWybor, main, f);
        klawisz(frmFiltrWybor->grdGrid, Qt::Key_Insert);
        if (!frmFiltrDane)
            f.unreachable << sFiltr + QStringLiteral(": Ins opened no filter editor");
        else
            checkWindow(sFiltr + QStringLiteral("/Nowy"), frmFiltrDane, main, f);
        // Collected while the windows are still open, which keeps the editor's closing question,
        // dropped further down, out of the findings.
        okienka.zbierz(sFiltr, boxes, f);
        // The editor's first condition (Ctrl+Ins in its list: a field from the list of fields),
        // once the new filter has the name it is saved under first.
        if (frmFiltrDane) {
            frmFiltrDane->edtNazwa->setFocus();
            QTest::keyClicks(frmFiltrDane->edtNazwa, QStringLiteral("PRÓBA"));
            klawisz(frmFiltrDane->grdGrid, Qt::CTRL | Qt::Key_Insert);
            if (!frmFiltrPoz)
                f.unreachable << sFiltr + QStringLiteral("/Nowy: Ctrl+Ins opened no condition window");
            else
                checkWindow(sFiltr + QStringLiteral("/Nowy/Pozycja"), frmFiltrPoz, main, f);
            okienka.zbierz(sFiltr + QStringLiteral("/Nowy"), boxes, f);
        }
        boxes.setFallback(testenv::Button::No);
        // Innermost window first, so each one closes before the window it was opened from. Those
        // that never opened are null here and are passed over.
        zamknijOkna({frmFiltrPoz, frmFiltrDane, frmFiltrWybor});
        // Closing the new filter unsaved asks whether to save it: the editor's own question.
        boxes.clear();
    }

    // The preview, checked while it runs its own loop; a list may ask for its printout's columns
    // first (taken as offered) or show its options, where the same key prints.
    const QString sPodglad = sciezka + QStringLiteral("/Podgląd");
    bool bPodglad = false;
    QTimer czekaj;
    // The key press below may not return until the preview is closed, so the preview has to be
    // examined from a timer that fires inside its loop. Ticks without a preview accept the active
    // modal dialog, one per tick.
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        QWidget *podglad = testenv::shownPreview();
        if (!podglad) {
            // A choice of the printout's columns or options, taken as offered.
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->accept();
            return;
        }
        // Stopped before the checks, so that events processed during them cannot enter this
        // handler a second time.
        czekaj.stop();
        bPodglad = true;
        const auto note = [&](QStringList &into, const QStringList &found) {
            for (const QString &s : found)
                into << sPodglad + QStringLiteral(": ") + s;
        };
        note(f.cut, testenv::cutTexts(podglad));
        note(f.ambiguous, testenv::ambiguousShortcuts(podglad, main));
        note(f.menuLetters, testenv::popupLetterFaults(podglad));
        // Ends the preview's own loop and so lets the pending key press return.
        podglad->close();
    });
    czekaj.start(20);
    auto *glowne = qobject_cast<ui::MdiMainWindow *>(main);
    // Taken before the key is pressed: a child window present afterwards but not in this list must
    // be the options window that Ctrl+P opened.
    const QList<ui::MdiChild *> byly = glowne ? glowne->mdiChildren() : QList<ui::MdiChild *>{};
    klawisz(lista, Qt::CTRL | Qt::Key_P);
    // Waits about 300 ms, some fifteen ticks of the timer, before assuming that the list opened
    // its options instead. The second press, in the options, is given about a second.
    for (int i = 0; i < 30 && !bPodglad; ++i)
        QTest::qWait(10);
    QList<QPointer<QWidget>> opcje;
    if (!bPodglad && glowne)
        for (ui::MdiChild *o : glowne->mdiChildren())
            if (!byly.contains(o))
                opcje << o;
    if (!bPodglad && !opcje.isEmpty()) {
        klawisz(opcje.last(), Qt::CTRL | Qt::Key_P);
        for (int i = 0; i < 100 && !bPodglad; ++i)
            QTest::qWait(10);
    }
    czekaj.stop();
    if (!bPodglad)
        f.unreachable << sPodglad + QStringLiteral(": Ctrl+P showed no preview");
    // A preview still showing when the waits run out is closed here so that it does not stay over
    // the next window checked.
    if (QWidget *podglad = testenv::shownPreview())
        podglad->close();
    boxes.setFallback(testenv::Button::No);
    // Boxes from the preview are filed under the list's own path. Those raised by closing the
    // options window come later and are dropped by the final clear.
    okienka.zbierz(sciezka, boxes, f);
    zamknijOkna(opcje);
    boxes.clear();
}

// Uses EXPECT rather than ASSERT, so one failing kind does not hide the others; the findings are
// printed one to a line beneath the label.
void expectNone(const QStringList &found, const char *what)
{
    EXPECT_TRUE(found.isEmpty()) << what << ":\n  " << qPrintable(found.join(QStringLiteral("\n  ")));
}

void expectNone(const Findings &f, const testenv::QtMessages &messages)
{
    expectNone(f.unreachable, "controls Tab does not reach");
    expectNone(f.ambiguous, "ambiguous shortcuts");
    expectNone(f.cut, "cut texts");
    expectNone(f.boxes, "message boxes while a menu item's window opened");
    expectNone(f.keys, "keys that do not reach their action from a field");
    expectNone(f.previews, "print previews that do not answer the keyboard");
    expectNone(f.noFieldFocus, "editors opened with the focus in no field");
    expectNone(f.fieldTitles, "grid columns titled by a field name");
    expectNone(f.menuLetters, "menu items without their own access letter");
    expectNone(f.deafButtons, "buttons Enter does not press");
    expectNone(f.resized, "windows opened again at another size than they were closed at");
    // Qt logs this text when a pressed key matches several shortcuts, so it covers clashes met
    // while the keys were really being sent.
    expectNone(messages.containing(QStringLiteral("Ambiguous shortcut overload")), "Qt's ambiguity messages");
}

} // namespace program
