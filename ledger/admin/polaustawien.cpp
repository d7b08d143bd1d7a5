/*
 * Turns the columns of a one-row settings table into Qt controls and their contents back into
 * column values. Each entry of pola gets its control from zbuduj, which has to come before
 * vWczytaj, because values are not shown in a field without a control. vWczytaj also keeps the
 * values as read; bZmienione compares the controls with them, and wartosc falls back on them when
 * a control holds no choice. vZapisz writes the editable fields in one UPDATE but leaves the
 * remembered values alone, so the fields count as changed until the row is loaded again.
 */
#include "polaustawien.h"

#include <fb/sql.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Tab stops on the group's chosen item (the first while none is chosen), as a person expects
// of a group of choices; the arrows go on to the others.
void vTabNaWybranym(QButtonGroup *grupa)
{
    const QList<QAbstractButton *> przyciski = grupa->buttons();
    // With nothing checked the first button takes the Tab stop; an empty group gives null here and
    // the loop below has nothing to do.
    QAbstractButton *cel = grupa->checkedButton() ? grupa->checkedButton() : przyciski.value(0);
    for (QAbstractButton *b : przyciski)
        b->setFocusPolicy(b == cel ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

QWidget *CPolaUstawien::zbuduj(Pole &p, QWidget *rodzic)
{
    // The column name is copied because a reference to p could dangle once pola grows. The object
    // itself is captured by pointer, so it must stay in place while the controls live. poZmianie
    // is looked up at each change and may therefore be set after building.
    auto zmiana = [this, k = p.sKolumna] {
        if (poZmianie)
            poZmianie(k);
    };
    QWidget *w = nullptr;
    switch (p.rodzaj) {
    case Rodzaj::TakNie:
    case Rodzaj::Wybor: {
        auto *g = new QGroupBox(p.sPodpis, rodzic);
        auto *l = new QHBoxLayout(g);
        l->setContentsMargins(6, 2, 6, 2);
        auto *grupa = new QButtonGroup(g);
        const QStringList pozycje = p.rodzaj == Rodzaj::TakNie ? QStringList{QStringLiteral("TAK"), QStringLiteral("NIE")} : p.pozycje;
        for (int i = 0; i < pozycje.size(); ++i) {
            auto *r = new QRadioButton(pozycje[i], g);
            r->setObjectName(p.sKolumna + QLatin1Char('_') + QString::number(i));
            // Button ids are the column's values: TAK at index 0 gets 1 and NIE at index 1 gets 0,
            // while a Wybor item keeps its index.
            grupa->addButton(r, p.rodzaj == Rodzaj::TakNie ? 1 - i : i);
            l->addWidget(r);
        }
        l->addStretch(1);
        // idClicked comes from the user's clicks and not from setChecked, so loading values does
        // not report a change. idToggled below also follows setChecked, which the Tab stop needs.
        QObject::connect(grupa, &QButtonGroup::idClicked, g, zmiana);
        QObject::connect(grupa, &QButtonGroup::idToggled, g, [grupa](int, bool bWlaczony) {
            if (bWlaczony)
                vTabNaWybranym(grupa);
        });
        vTabNaWybranym(grupa);
        w = g;
        break;
    }
    case Rodzaj::Lista:
    case Rodzaj::Wartosci: {
        auto *c = new QComboBox(rodzic);
        if (p.rodzaj == Rodzaj::Lista)
            c->addItems(p.pozycje);
        else
            for (const auto &[v, t] : p.wartosci)
                c->addItem(t, v);
        // Like textEdited further down, activated is sent for the user's actions only, so vUstaw
        // stays silent.
        QObject::connect(c, &QComboBox::activated, c, zmiana);
        w = c;
        break;
    }
    case Rodzaj::Liczba:
    case Rodzaj::Tekst: {
        auto *e = new QLineEdit(rodzic);
        if (p.rodzaj == Rodzaj::Liczba) {
            // Nine digits keep a typed number within the int range that wartosc converts to.
            e->setValidator(new QIntValidator(-999999999, 999999999, e));
            e->setFixedWidth(90);
        } else if (p.iDlugosc > 0) {
            e->setMaxLength(p.iDlugosc);
        }
        e->setReadOnly(p.bTylkoOdczyt);
        QObject::connect(e, &QLineEdit::textEdited, e, zmiana);
        w = e;
        break;
    }
    }
    w->setObjectName(QStringLiteral("pole_") + p.sKolumna);
    // A group box already shows the caption as its title; the other kinds get a separate label,
    // which the caller has to place as well.
    if (p.rodzaj != Rodzaj::TakNie && p.rodzaj != Rodzaj::Wybor) {
        auto *e = new QLabel(p.sPodpis, rodzic);
        e->setBuddy(w);
        p.etykieta = e;
    }
    p.kontrolka = w;
    return w;
}

CPolaUstawien::Pole *CPolaUstawien::pole(const QString &sKolumna)
{
    // The pointer leads into pola itself, so it is good only until the list is changed; an unknown
    // column gives null.
    for (Pole &p : pola)
        if (p.sKolumna == sKolumna)
            return &p;
    return nullptr;
}

void CPolaUstawien::vUstaw(Pole &p, const QVariant &v)
{
    if (!p.kontrolka)
        return;
    switch (p.rodzaj) {
    case Rodzaj::TakNie:
    case Rodzaj::Wybor: {
        auto *grupa = p.kontrolka->findChild<QButtonGroup *>();
        if (!grupa)
            return;
        if (QAbstractButton *b = v.isNull() ? nullptr : grupa->button(v.toInt()))
            b->setChecked(true);
        else {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted while all are cleared.
            grupa->setExclusive(false);
            for (QAbstractButton *b2 : grupa->buttons())
                b2->setChecked(false);
            grupa->setExclusive(true);
        }
        // Needed after clearing, since the toggle handler reacts only to a button being switched
        // on.
        vTabNaWybranym(grupa);
        break;
    }
    case Rodzaj::Lista:
        static_cast<QComboBox *>(p.kontrolka.data())->setCurrentIndex(v.isNull() ? -1 : v.toInt());
        break;
    case Rodzaj::Wartosci: {
        auto *c = static_cast<QComboBox *>(p.kontrolka.data());
        // A value that is in none of the pairs gives index -1: the list shows nothing, wartosc
        // returns the value as read, and a save keeps it.
        c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.toInt()));
        break;
    }
    case Rodzaj::Liczba:
    case Rodzaj::Tekst:
        static_cast<QLineEdit *>(p.kontrolka.data())->setText(v.isNull() ? QString() : v.toString());
        break;
    }
}

void CPolaUstawien::vWczytaj(const QVariantMap &w)
{
    for (Pole &p : pola) {
        // A column missing from the map gives an invalid QVariant, which counts as null from here
        // on.
        p.wartosc = w.value(p.sKolumna);
        vUstaw(p, p.wartosc);
    }
}

// Choices and edits treat emptiness differently: no chosen item means the value as read, while an
// emptied edit means NULL.
QVariant CPolaUstawien::wartosc(const Pole &p) const
{
    if (!p.kontrolka)
        return p.wartosc;
    switch (p.rodzaj) {
    case Rodzaj::TakNie:
    case Rodzaj::Wybor: {
        auto *grupa = p.kontrolka->findChild<QButtonGroup *>();
        return grupa && grupa->checkedId() != -1 ? QVariant(grupa->checkedId()) : p.wartosc;
    }
    case Rodzaj::Lista: {
        const int i = static_cast<QComboBox *>(p.kontrolka.data())->currentIndex();
        return i >= 0 ? QVariant(i) : p.wartosc;
    }
    case Rodzaj::Wartosci: {
        const QVariant d = static_cast<QComboBox *>(p.kontrolka.data())->currentData();
        return d.isValid() ? QVariant(d.toInt()) : p.wartosc;
    }
    case Rodzaj::Liczba: {
        const QString t = static_cast<QLineEdit *>(p.kontrolka.data())->text().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t.toInt());
    }
    case Rodzaj::Tekst: {
        const QString t = static_cast<QLineEdit *>(p.kontrolka.data())->text();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    }
    return p.wartosc;
}

bool CPolaUstawien::bZmienione() const
{
    for (const Pole &p : pola) {
        if (p.bTylkoOdczyt)
            continue;
        const QVariant v = wartosc(p);
        // Compared as text because types may differ between the database and the control: a 64-bit
        // 5 and an int 5 both read "5". Null is tested separately, so NULL and an empty string are
        // not taken as equal.
        if (v.isNull() != p.wartosc.isNull() || (!v.isNull() && v.toString() != p.wartosc.toString()))
            return true;
    }
    return false;
}

QVariantMap CPolaUstawien::wiersz(fb::Database *db, fb::Transaction *tr, const QString &sTabela)
{
    QVariantMap m;
    // A table name cannot be bound as a parameter and goes into the statement as text, so anything
    // but a plain identifier yields an empty map.
    if (!fb::isPlainIdentifier(sTabela))
        return m;
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT * FROM ") + sTabela + QStringLiteral(" WHERE ID = 0"));
    if (s->open() && !s->eof())
        for (int i = 0; i < s->fieldCount(); ++i)
            m.insert(s->fieldName(i), s->field(i).isNull() ? QVariant() : s->field(i).value());
    return m;
}

void CPolaUstawien::vZapisz(fb::Database *db, fb::Transaction *tr, const QString &sTabela, const QString &sUzytkownik) const
{
    QStringList przypisania;
    QVariantList wartosci;
    for (const Pole &p : pola) {
        if (p.bTylkoOdczyt || !fb::isPlainIdentifier(p.sKolumna))
            continue;
        // Placeholder and value are added in the same pass, which keeps them in the same order.
        przypisania << p.sKolumna + QStringLiteral(" = ?");
        wartosci << wartosc(p);
    }
    // The date comes from the server and binds nothing: two editable fields give four assignments
    // but three values. The statement runs in the caller's transaction, which the caller has to
    // commit.
    przypisania << QStringLiteral("ZMIENIL = ?") << QStringLiteral("DATA_ZMIANY = CURRENT_DATE");
    wartosci << sUzytkownik;
    fb::executeImmediate(*db, *tr,
                         QStringLiteral("UPDATE ") + sTabela + QStringLiteral(" SET ") + przypisania.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE ID = 0"),
                         wartosci);
}
