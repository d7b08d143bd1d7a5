#pragma once
// A server lost under a logged-in session: told once for what the user was doing, in Polish
// and naming the server, with the engine's words in the daily log; the boxes the same loss
// raises in the windows' own error paths are not shown after it; no working window opens
// while the loss stands; the session's connections let go of the dead attachment so that the
// next statement attaches again once the server answers, and the windows keep what they show
// and what is being typed in them.

#include <QObject>
#include <QString>
#include <QStringList>

#include <fb/error.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

class CSesja;

class CUtrataPolaczenia : public QObject {
    Q_OBJECT
public:
    explicit CUtrataPolaczenia(CSesja &sesja);
    ~CUtrataPolaczenia() override;

    // A loss met and no connection of the session attached again since.
    bool bUtracone() const { return m_bUtracone; }
    // "Serwer HOST nie odpowiada…": what the user is told.
    QString sKomunikat() const;
    // The server of the session's company database (or of its administration database).
    QString sSerwer() const;

private:
    void vUtrata(const fb::Error &blad);
    void vPrzywrocone(const QString &sBaza);
    // Lets the session's connections that no longer answer go, keeping the windows' rows.
    void vPorzucMartwe();
    bool bDotyczy(const QString &sTekst) const;
    ui::MessageBox::Button przechwyc(const ui::MessageBox::BoxInfo &info,
                                     const std::function<ui::MessageBox::Button(const ui::MessageBox::BoxInfo &)> &pokaz);
    bool bWolnoOtworzyc(ui::MdiChild *okno);
    void vPowiedz(QWidget *rodzic);

    CSesja &m_sesja;
    bool m_bUtracone = false;
    bool m_bPowiedziano = false; // in the user's current action
    QStringList m_tekstyBledow;  // the engine's texts of this loss, as boxes may carry them
    fb::ConnectionLossObserver m_poprzedniObserwator;
    ui::MessageBox::Interceptor m_poprzedniPrzechwyt;
    ui::MdiChild::ShowGate m_poprzedniaBramka;
};
