#include "oknoedycji.h"

#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

OknoEdycji::OknoEdycji(QWidget *owner, const QString &sNazwa) : QDialog(owner)
{
    setObjectName(sNazwa);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    m_tresc = new QVBoxLayout;
    l->addLayout(m_tresc, 1);
    const ui::ActionButton zapisz = ui::saveButton(this, nullptr);
    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    btnZapisz = zapisz.button;
    btnAnuluj = anuluj.button;
    actZapisz = zapisz.action;
    actAnuluj = anuluj.action;
    connect(actZapisz, &QAction::triggered, this, [this] { vZapiszIZamknij(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { reject(); });
}

void OknoEdycji::vDodajPrzyciski()
{
    static_cast<QVBoxLayout *>(layout())->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));
}

bool OknoEdycji::bPokazBledy(QWidget *parent, const QStringList &bledy, bool bIkonaBledu)
{
    if (bledy.isEmpty())
        return true;
    QString tekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < bledy.size(); ++i)
        tekst += QString::number(i + 1) + bledy[i];
    ui::MessageBox::show(parent, QStringLiteral("Znaleziono błędy !! "), tekst,
                         bIkonaBledu ? ui::MessageBox::Icon::Error : ui::MessageBox::Icon::Warning);
    return false;
}

void OknoEdycji::vZapiszIZamknij()
{
    if (!bZapisz())
        return;
    bZapisano = true;
    if (!m_bZamkniete) {
        m_bZamkniete = true;
        vZamkniete();
    }
    done(QDialog::Accepted);
}

bool OknoEdycji::bMoznaZamknac()
{
    if (m_bZamkniete)
        return true;
    if (!bZapisano && bZmiany()) {
        switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                     ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
        case ui::MessageBox::Button::Yes:
            if (!bZapisz())
                return false;
            bZapisano = true;
            break;
        case ui::MessageBox::Button::No:
            vPorzuc();
            break;
        default:
            return false;
        }
    } else if (!bZapisano) {
        vPorzuc();
    }
    m_bZamkniete = true;
    vZamkniete();
    return true;
}

void OknoEdycji::reject()
{
    if (!bMoznaZamknac())
        return;
    done(bZapisano ? QDialog::Accepted : QDialog::Rejected);
}

void OknoEdycji::closeEvent(QCloseEvent *event)
{
    if (!bMoznaZamknac()) {
        event->ignore();
        return;
    }
    setResult(bZapisano ? QDialog::Accepted : QDialog::Rejected);
    QDialog::closeEvent(event);
}
