/*
 * Hangs three process-wide hooks on the session for as long as the object lives: the database
 * layer's loss observer, the message box interceptor and the show gate of child windows. vUtrata
 * raises m_bUtracone at the first lost-connection error of a logged-in session and gathers the
 * error texts. While the flag stands, przechwyc recognises boxes by those texts and bWolnoOtworzyc
 * turns new windows away. The connectionRestored signal of any wired connection lowers the flag
 * and empties the texts through vPrzywrocone.
 */
#include "corelib/session/utratapolaczenia.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>

#include <QPointer>
#include <QTimer>

namespace {

const QString kTytul = QStringLiteral("Brak połączenia z serwerem");

void vLog(const QString &sTekst)
{
    if (CTeksty *t = tekstyMain())
        t->vZapisLog(QStringLiteral("Połączenie"), sTekst);
}

} // namespace

CUtrataPolaczenia::CUtrataPolaczenia(CSesja &sesja) : QObject(&sesja), m_sesja(sesja)
{
    // Each setter hands back the hook that stood before, kept for the destructor. The new hooks
    // capture this, so they must not stay installed after the object is gone.
    m_poprzedniObserwator = fb::setConnectionLossObserver([this](const fb::Error &e) { vUtrata(e); });
    m_poprzedniPrzechwyt = ui::MessageBox::setInterceptor(
        [this](const ui::MessageBox::BoxInfo &info, const std::function<ui::MessageBox::Button(const ui::MessageBox::BoxInfo &)> &pokaz) {
            return przechwyc(info, pokaz);
        });
    m_poprzedniaBramka = ui::MdiChild::setShowGate([this](ui::MdiChild *okno) { return bWolnoOtworzyc(okno); });
    // A connection that is still null here is not wired, so the session's databases must exist
    // before this object is built.
    for (fb::Database *db : {m_sesja.dbGlowna, m_sesja.dbRodzic, m_sesja.dbPop, m_sesja.dbNast})
        if (db)
            connect(db, &fb::Database::connectionRestored, this, [this, db] { vPrzywrocone(db->databaseName()); });
}

CUtrataPolaczenia::~CUtrataPolaczenia()
{
    fb::setConnectionLossObserver(std::move(m_poprzedniObserwator));
    ui::MessageBox::setInterceptor(std::move(m_poprzedniPrzechwyt));
    ui::MdiChild::setShowGate(std::move(m_poprzedniaBramka));
}

QString CUtrataPolaczenia::sSerwer() const
{
    for (fb::Database *db : {m_sesja.dbGlowna, m_sesja.dbRodzic}) {
        QString host;
        // A database name without a server part leaves host empty; the search then goes on to the
        // administration database and at last to the session's own sHost.
        if (db)
            fb::Database::splitName(db->databaseName(), &host, nullptr);
        if (!host.isEmpty())
            return host;
    }
    return m_sesja.sHost;
}

QString CUtrataPolaczenia::sKomunikat() const
{
    return QStringLiteral("Serwer %1 nie odpowiada: połączenie z bazą danych zostało przerwane.\n"
                          "To, czego nie zapisano, zostaje w otwartych oknach. Gdy serwer znów zacznie działać, "
                          "powtórz operację (zapis: Ctrl+S) albo wyloguj się i zaloguj ponownie.")
        .arg(sSerwer());
}

void CUtrataPolaczenia::vUtrata(const fb::Error &blad)
{
    // A login that cannot reach the server says so itself; only a session loses a connection.
    if (!m_sesja.bBylZalogowany())
        return;
    // Collected before the early return below: later errors of the same loss may be worded
    // differently, and bDotyczy must know their boxes too.
    if (!m_tekstyBledow.contains(blad.message()))
        m_tekstyBledow << blad.message();
    if (m_bUtracone)
        return;
    m_bUtracone = true;
    vLog(QStringLiteral("Utracono połączenie z serwerem %1: IB code error: %2 SQL code: %3 %4")
             .arg(sSerwer())
             .arg(blad.errorCode())
             .arg(blad.sqlCode())
             .arg(blad.message()));
    // The failing statement is still on the stack: the attachments go once it has unwound.
    QTimer::singleShot(0, this, [this] { vPorzucMartwe(); });
}

void CUtrataPolaczenia::vPrzywrocone(const QString &sBaza)
{
    if (!m_bUtracone)
        return;
    // One connection attached again is enough to end the loss, whichever of them it is.
    m_bUtracone = false;
    m_tekstyBledow.clear();
    vLog(QStringLiteral("Przywrócono połączenie z serwerem %1 (%2)").arg(sSerwer(), sBaza));
}

void CUtrataPolaczenia::vPorzucMartwe()
{
    // The call queued by vUtrata may run after the connection has come back; there is nothing to
    // drop then.
    if (!m_bUtracone)
        return;
    for (fb::Database *db : {m_sesja.dbGlowna, m_sesja.dbRodzic, m_sesja.dbPop, m_sesja.dbNast})
        if (db && db->connected() && !db->testConnected())
            db->forgetLostConnection();
}

bool CUtrataPolaczenia::bDotyczy(const QString &sTekst) const
{
    if (sTekst.contains(sKomunikat()))
        return true;
    // An empty text is contained in every string and would claim unrelated boxes, so it is passed
    // over.
    for (const QString &t : m_tekstyBledow)
        if (!t.isEmpty() && sTekst.contains(t))
            return true;
    return false;
}

void CUtrataPolaczenia::vPowiedz(QWidget *rodzic)
{
    ui::error(rodzic, kTytul, sKomunikat());
}

ui::MessageBox::Button
CUtrataPolaczenia::przechwyc(const ui::MessageBox::BoxInfo &info,
                             const std::function<ui::MessageBox::Button(const ui::MessageBox::BoxInfo &)> &pokaz)
{
    if (!m_bUtracone || !bDotyczy(info.text))
        return pokaz(info);
    vPorzucMartwe();
    // Told once for the user's action: the rest of what it meets of the same loss is not shown.
    if (m_bPowiedziano)
        return info.defaultButton;
    // Set before the box is shown, so a box of the same loss raised while this one is open gets
    // its default button.
    m_bPowiedziano = true;
    ui::MessageBox::BoxInfo polski = info;
    polski.caption = kTytul;
    polski.text = sKomunikat();
    polski.icon = ui::MessageBox::Icon::Error;
    // Just a plain OK box gets the Polish text. One that asks something, such as Yes/No, keeps its
    // own words, as the user has to know what is being answered.
    const ui::MessageBox::Button odpowiedz =
        polski.buttons == ui::MessageBox::Buttons::Ok ? pokaz(polski) : pokaz(info);
    // The user's next action (after this one returns to the event loop) is told again.
    QTimer::singleShot(0, this, [this] { m_bPowiedziano = false; });
    return odpowiedz;
}

bool CUtrataPolaczenia::bWolnoOtworzyc(ui::MdiChild *okno)
{
    // An editor goes with its list; a working window of its own would show nothing it could read.
    if (!m_bUtracone || okno->ownerForm())
        return true;
    vPorzucMartwe();
    vPowiedz(okno->parentWidget());
    return false;
}
