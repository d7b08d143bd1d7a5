// The bar of window tabs above the working windows, and the recall of an open window by
// its class name. Each working window registers itself when it opens and removes itself
// when it closes; the list keeps them in the order they were opened.

#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"
#include "cokno.h"

#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/tabcontrol.h>
#include <ui/failures.h>

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <exception>

namespace {

constexpr int kWysokoscWiersza = 25;   // one row of tabs, in pixels
constexpr int kMinimalnaWysokosc = 22; // the bar's minimum height with no window open

QList<ui::MdiChild *> otwarteOkna()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    return glowne ? glowne->mdiChildren() : QList<ui::MdiChild *>();
}

// The window itself or one of its controls has the keyboard focus.
bool maFokus(const QWidget *okno)
{
    const QWidget *fokus = QApplication::focusWidget();
    return fokus && (fokus == okno || okno->isAncestorOf(fokus));
}

} // namespace

void COknaSesji::UstalTabOkno(ui::TabControl *tab)
{
    if (!tab)
        return;
    if (m_dm.m_tab)
        QObject::disconnect(m_dm.m_tab, &ui::TabControl::changed, &m_dm, &TdmMain::vUstalTabOkno);
    m_dm.m_tab = tab;
    tab->clear();
    QObject::connect(tab, &ui::TabControl::changed, &m_dm, &TdmMain::vUstalTabOkno, Qt::UniqueConnection);
    // The program hands the bar over once its main window exists; follow that window now.
    m_dm.vPodlaczZaczepyEkranu();
}

ui::TabControl *COknaSesji::PobierzTabOkno() const
{
    return m_dm.m_tab;
}

void COknaSesji::vAddWindowTab(ui::MdiChild *okno)
{
    if (!m_dm.m_tab || !okno)
        return;
    m_dm.vPodlaczZaczepyEkranu();
    try {
        const QString sKlasa = okno->formClassName();
        const QString sNazwa = okno->objectName();
        QString sCaption = okno->caption();
        const QString sWlasciciel = okno->ownerForm() ? okno->ownerForm()->objectName() : QString();

        // A further window of a class gets a number above every number in the bar, so its
        // caption never repeats one that is already there.
        // A window registered again keeps its caption and number.
        int iNajwyzszy = 0;
        const QList<ui::MdiChild *> okna = otwarteOkna();
        const bool bJuzJest = std::any_of(m_dm.m_okna.cbegin(), m_dm.m_okna.cend(),
                                          [&](const auto &wpis) { return wpis->sNazwaFormy == sNazwa; });
        const bool bTakaSamaKlasa = !bJuzJest && std::any_of(okna.cbegin(), okna.cend(), [&](const ui::MdiChild *c) {
            return c != okno && c->formClassName() == sKlasa;
        });
        if (bTakaSamaKlasa) {
            for (const auto &wpis : m_dm.m_okna)
                iNajwyzszy = std::max(iNajwyzszy, wpis->iNumer);
        }
        if (iNajwyzszy > 0) {
            sCaption = sCaption + QLatin1Char('[') + QString::number(iNajwyzszy + 1) + QLatin1Char(']');
            okno->setCaption(sCaption);
        }

        bool bZarejestrowane = false;
        for (const auto &wpis : m_dm.m_okna) {
            if (!sWlasciciel.isEmpty() && wpis->sNazwaFormy == sWlasciciel)
                wpis->bPokazany = false;
            if (wpis->sNazwaFormy == sNazwa)
                bZarejestrowane = true;
        }
        if (!bZarejestrowane) {
            auto wpis = std::make_unique<COkno>(sCaption, sNazwa, true);
            wpis->iNumer = iNajwyzszy + 1;
            wpis->pOkno = okno;
            m_dm.m_okna.push_back(std::move(wpis));
            // However the window goes (closed from its frame or by code that never says so, or
            // deleted with the list that owned it), its tab goes with it.
            const auto usun = [this, pOkno = static_cast<const QObject *>(okno), sWlasciciel] {
                const auto it = std::find_if(m_dm.m_okna.begin(), m_dm.m_okna.end(), [&](const auto &w) { return w->pOkno == pOkno; });
                if (it == m_dm.m_okna.end())
                    return;
                m_dm.m_okna.erase(it);
                QString sDoWybrania;
                for (const auto &w : m_dm.m_okna) {
                    if (!sWlasciciel.isEmpty() && w->sNazwaFormy == sWlasciciel) {
                        w->bPokazany = true;
                        sDoWybrania = w->sCaption;
                    }
                }
                vRefreshWindowTab(sDoWybrania);
            };
            QObject::connect(okno, &ui::MdiChild::closed, &m_dm, usun);
            QObject::connect(okno, &QObject::destroyed, &m_dm, usun);
            // The tab reads what the window's title reads, also once the window renames itself
            // (a new document saved under its number).
            QObject::connect(okno, &QWidget::windowTitleChanged, &m_dm, [this, sNazwa](const QString &sTytul) {
                for (const auto &w : m_dm.m_okna) {
                    if (w->sNazwaFormy != sNazwa || w->sCaption == sTytul)
                        continue;
                    const int iBiezacy = m_dm.m_tab ? m_dm.m_tab->tabIndex() : -1;
                    QString sWybrany = iBiezacy >= 0 ? m_dm.m_tab->tabText(iBiezacy) : QString();
                    if (sWybrany == w->sCaption)
                        sWybrany = sTytul;
                    w->sCaption = sTytul;
                    vRefreshWindowTab(sWybrany);
                    return;
                }
            });
        }
        vRefreshWindowTab(sCaption);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vAddWindowTab(...) \n\n") + ui::failureText(e));
    }
}

void COknaSesji::vRemoveWindowTab(ui::MdiChild *okno)
{
    // A closed window's piece of work is over.
    m_dm.vZakonczBezczynneTransakcje();
    if (!m_dm.m_tab || !okno)
        return;
    try {
        const QString sNazwa = okno->objectName();
        const QString sWlasciciel = okno->ownerForm() ? okno->ownerForm()->objectName() : QString();
        QString sDoWybrania;
        for (auto it = m_dm.m_okna.begin(); it != m_dm.m_okna.end();) {
            COkno &wpis = **it;
            if (wpis.sNazwaFormy == sNazwa) {
                it = m_dm.m_okna.erase(it);
                continue;
            }
            // The owner gets its tab back and becomes the selected one.
            if (!sWlasciciel.isEmpty() && wpis.sNazwaFormy == sWlasciciel) {
                sDoWybrania = wpis.sCaption;
                wpis.bPokazany = true;
            }
            ++it;
        }
        vRefreshWindowTab(sDoWybrania);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vRemoveWindowTab(...) \n\n") + ui::failureText(e));
    }
}

void COknaSesji::vFindWindowTab(ui::MdiChild *okno)
{
    if (!okno)
        return;
    try {
        okno->setEnabled(true);
        if (okno->isVisible()) {
            if (QWidget *kontrolka = okno->focusWidget())
                kontrolka->setFocus();
        }
        const QList<ui::MdiChild *> okna = otwarteOkna();
        if (okna.contains(okno)) {
            okno->bringToFront();
            if (QWidget *kontrolka = okno->focusWidget())
                kontrolka->setFocus();
            else
                okno->setFocus();
            vRefreshWindowTab(okno->caption());
        }
    } catch (...) {
        // Bringing a window back is a courtesy; a failure leaves things as they are.
    }
}

void COknaSesji::vRefreshWindowTab(const QString &sCaption)
{
    if (!m_dm.m_tab)
        return;

    const QList<ui::MdiChild *> okna = otwarteOkna();
    if (okna.size() > 1 && !sCaption.isEmpty()) {
        for (ui::MdiChild *c : okna) {
            if (c->caption() == sCaption) {
                if (maFokus(c))
                    c->bringToFront();
                break;
            }
        }
    }

    m_dm.m_tab->clear();
    m_dm.m_tab->update();
    for (const auto &wpis : m_dm.m_okna) {
        if (wpis->bPokazany)
            m_dm.m_tab->addTab(wpis->sCaption);
    }

    // An empty bar keeps the height of one row, as a tab bar always has one.
    const int iWysokosc = std::max(1, m_dm.m_tab->rowCount()) * kWysokoscWiersza;
    m_dm.m_tab->setFixedHeight(iWysokosc);
    if (QWidget *rodzic = m_dm.m_tab->parentWidget())
        rodzic->setFixedHeight(iWysokosc);

    const int iIndeks = m_dm.m_tab->tabs().indexOf(sCaption);
    m_dm.m_tab->setTabIndex(iIndeks >= 0 ? iIndeks : 0);
    m_dm.m_tab->update();
}

void COknaSesji::vUstalTabOkno()
{
    if (!m_dm.PobierzZalogowany() || !m_dm.m_tab)
        return;

    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    const QList<ui::MdiChild *> okna = otwarteOkna();
    const int iIndeks = m_dm.m_tab->tabIndex();
    if (okna.isEmpty() || iIndeks < 0) {
        if (glowne)
            glowne->setWindowTitle(QStringLiteral("System JV "));
        m_dm.m_tab->setMinimumHeight(kMinimalnaWysokosc);
        return;
    }

    const QString sTekst = m_dm.m_tab->tabText(iIndeks);
    for (ui::MdiChild *c : okna) {
        if (c->caption() == sTekst) {
            c->bringToFront();
            if (m_dm.m_panel)
                m_dm.m_panel->setText(c->caption());
            return;
        }
    }
}

bool COknaSesji::bPrzywolajOkno(const QString &sKlasa, const QString &sKomunikat)
{
    const QList<ui::MdiChild *> okna = otwarteOkna();
    qsizetype iIndeks = -1;
    for (qsizetype i = 0; i < okna.size(); ++i) {
        if (okna[i]->formClassName() == sKlasa) {
            iIndeks = i;
            break;
        }
    }
    if (iIndeks < 0)
        return false;

    ui::MdiChild *okno = okna[iIndeks];
    if (okno->isEnabled()) {
        if (!sKomunikat.isEmpty())
            ui::showMessage(sKomunikat);
        okno->bringToFront();
        return true;
    }

    // A disabled window waits for a window it owns: bring the whole chain forward so the
    // window the user has to finish first ends on top.
    okno->bringToFront();
    ui::MdiChild *ostatni = okno;
    for (qsizetype i = iIndeks - 1; i >= 0; --i) {
        if (okna[i]->ownerForm() == ostatni) {
            okna[i]->bringToFront();
            ostatni = okna[i];
        }
    }
    return true;
}

const std::vector<std::unique_ptr<COkno>> &COknaSesji::okna() const
{
    return m_dm.m_okna;
}
