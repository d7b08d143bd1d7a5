#pragma once
// The frame every console editor shares: its Save (Ctrl+S) and Cancel (Esc) buttons with
// their keys written above them, the numbered error box of the field checks, and the
// question asked when an editor holding unsaved changes is closed.

#include <QDialog>
#include <QStringList>

class QAction;
class QToolButton;
class QVBoxLayout;

class OknoEdycji : public QDialog {
    Q_OBJECT
public:
    explicit OknoEdycji(QWidget *owner, const QString &sNazwa);

    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    bool bZapisano = false;

    // " Znaleziono następujące błędy w formularzu : " and the numbered lines, in one box
    // captioned "Znaleziono błędy !! "; false when there were errors.
    static bool bPokazBledy(QWidget *parent, const QStringList &bledy, bool bIkonaBledu = false);

    // Esc and the close box: asks about unsaved changes first.
    void reject() override;

protected:
    // The editor's body goes into this layout, above the buttons.
    QVBoxLayout *tresc() const { return m_tresc; }
    // Adds the button row under the body (call at the end of the editor's construction).
    void vDodajPrzyciski();
    // Saves; true when the editor may close.
    virtual bool bZapisz() = 0;
    // The edited row holds changes not yet saved.
    virtual bool bZmiany() const = 0;
    // Drops the changes of the edited row.
    virtual void vPorzuc() = 0;
    // Called once when the editor closes (after a save, or with the changes dropped).
    virtual void vZamkniete() {}

    void closeEvent(QCloseEvent *event) override;
    // Saves and closes when the save allows it.
    void vZapiszIZamknij();

private:
    bool bMoznaZamknac();
    QVBoxLayout *m_tresc = nullptr;
    bool m_bZamkniete = false;
};
