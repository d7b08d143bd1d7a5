// The print preview as a person meets it: from the printout chosen in the selection to its first
// page on the screen, and on to the last page laid out. Two printouts: the turnover and balance
// statement of the synthetic accounts (W19) of classes 1 and 2, one page, and the journal of the
// chosen registers (W25) of a month of 23,000 postings, about 1,000 pages. While the journal is
// still being laid out, End and Home are pressed on its page in turn, each timed from the key
// reaching the queue to the page it asks for painted.
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"
#include "start.h"

#include "corelib/printing/tfrmpreview.h"
#include "printouts/crep.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/query.h>
#include <report/page.h>
#include <report/previewwidget.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <algorithm>

namespace {

using namespace rok;

constexpr int kPostingsOfTheJournal = 23000;

// Times the preview's first page painted on the screen and its last page laid out, from the
// moment the watch was started; closes the preview once both are known.
class Stoper : public QObject {
public:
    Stoper()
    {
        qApp->installEventFilter(this);
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, [this] { sprawdz(); });
    }
    ~Stoper() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_first = m_all = -1;
        m_keys.clear();
        m_key = Key::None;
        m_sinceKey.start();
        m_timer.start();
        m_poll.start();
    }
    double first() const { return m_first; }
    double all() const { return m_all; }
    int pages() const { return m_pages; }
    // Milliseconds from each key put in the queue to its page painted, while laying out.
    const std::vector<double> &keys() const { return m_keys; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key's way: handled by the page, which asks for a paint; the paint done once the
        // next event comes along.
        if (m_key == Key::Painting) {
            m_keys.push_back(double(m_keyTimer.nsecsElapsed()) / 1e6);
            m_key = Key::None;
        }
        if (m_key == Key::Queued && event->type() == QEvent::KeyPress && qobject_cast<report::PreviewWidget *>(watched))
            m_key = Key::Handled;
        else if (m_key == Key::Handled && event->type() == QEvent::Paint)
            if (auto *v = qobject_cast<QWidget *>(watched); v && qobject_cast<report::PreviewWidget *>(v->parentWidget()))
                m_key = Key::Painting;
        if (m_first < 0 && event->type() == QEvent::Paint)
            if (auto *v = qobject_cast<QWidget *>(watched))
                if (auto *p = qobject_cast<report::PreviewWidget *>(v->parentWidget());
                    p && v == p->viewport() && p->pages() && p->pages()->count() > 0)
                    // The paint that follows this event shows the page.
                    QTimer::singleShot(0, this, [this] {
                        if (m_first < 0)
                            m_first = double(m_timer.nsecsElapsed()) / 1e6;
                    });
        return false;
    }

private:
    void sprawdz()
    {
        TfrmPreview *p = frmPreview;
        if (!p)
            return;
        if (m_first < 0 && !p->bUklada() && m_timer.elapsed() > 10000) {
            // Nothing painted while nothing is left to lay out: said, not waited for forever.
            std::fprintf(stderr, "no page painted: %d pages laid out\n", int(p->strony().count()));
            m_pages = int(p->strony().count());
            m_poll.stop();
            p->close();
            return;
        }
        if (m_key != Key::None && m_keyTimer.elapsed() > 2000)
            m_key = Key::None; // a key that changed nothing painted nothing
        if (m_first >= 0 && p->bUklada() && m_key == Key::None && m_sinceKey.elapsed() >= 30) {
            // The last page so far and the first in turn: each key changes the page shown.
            m_end = !m_end;
            m_sinceKey.start();
            m_keyTimer.start();
            m_key = Key::Queued;
            QCoreApplication::postEvent(p->QRPreview, new QKeyEvent(QEvent::KeyPress, m_end ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier));
            QCoreApplication::postEvent(p->QRPreview, new QKeyEvent(QEvent::KeyRelease, m_end ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier));
        }
        if (m_first < 0 || p->bUklada())
            return;
        m_key = Key::None;
        m_all = double(m_timer.nsecsElapsed()) / 1e6;
        m_pages = p->strony().count();
        m_poll.stop();
        p->close();
    }

    enum class Key { None, Queued, Handled, Painting };
    QElapsedTimer m_timer, m_keyTimer, m_sinceKey;
    Key m_key = Key::None;
    bool m_end = false;
    std::vector<double> m_keys;
    QTimer m_poll;
    double m_first = -1, m_all = -1;
    int m_pages = 0;
};

struct Pomiar {
    double first = 0, all = 0;
    int pages = 0;
    std::vector<double> keys;
};

// One printout from the chosen form to its preview closed again, as the selection hands it over.
// With `bDialogi` the three file dialogs the preview used to make in its constructor (open,
// save, export; dialogs of our own) are made first, inside the time: the path as it was.
Pomiar pokaz(Stoper &stoper, const char *klasa, const QString &sql, const QVariantList &wartosci, QStringList params,
             const QVariant &argument, bool bDialogi)
{
    QWidget okno;
    okno.resize(800, 600);
    okno.show();
    fb::Query query(dmMain->dbGlowna, dmMain->tsnGlowna);
    query.setSql(sql);
    for (int i = 0; i < wartosci.size(); ++i)
        query.params()[i] = wartosci[i];
    query.open();
    stoper.start();
    QWidget dawne;
    if (bDialogi)
        for (const char *tytul : {"Otwórz wydruk", "Zapisz wydruk", "Eksportuj wydruk jako ..."}) {
            auto *d = new QFileDialog(&dawne, QString::fromUtf8(tytul));
            d->setOption(QFileDialog::DontUseNativeDialog);
        }
    ArgumentyWydruku a;
    a.owner = &okno;
    a.query = &query;
    a.argument = argument;
    TfrmWydruk *f = utworzFormularz(QString::fromLatin1(klasa), a);
    f->vPodstawParametry(&params);
    report::Report *rep = f->takeReport();
    QObject::connect(rep, &QObject::destroyed, f, &QObject::deleteLater);
    dmRep->ShowRaport(&okno, rep, true);
    return {stoper.first(), stoper.all(), stoper.pages(), stoper.keys()};
}

void doOkresu(Baza &b, int od, int doN, int okres)
{
    const QStringList wyzwalacze = aktywneWyzwalacze(b);
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(w));
    b.zatwierdz();
    b.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ID_OKRESU = ? WHERE INDEKS_RDOK > ? AND INDEKS_RDOK <= ? AND DODAL = 'BENCH'"),
          {okres, od, doN});
    b.sql(QStringLiteral("UPDATE JV_DEKRETY D SET ID_OKRESU = ?, NR_DZIENNIKA = D.ID WHERE D.ID_DOKUMENTU IN (SELECT K.ID FROM "
                         "JV_DOKUMENTY K WHERE K.INDEKS_RDOK > ? AND K.INDEKS_RDOK <= ? AND K.DODAL = 'BENCH')"),
          {okres, od, doN});
    bench::obrotyZaksiegowane(b.db, b.tr);
    b.zatwierdz();
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(w));
    b.zatwierdz();
}

QString sqlDziennika(int okres)
{
    return QStringLiteral(
               "select a.id, a.numer_dok, e.kod, a.data_dokumentu, a.data_wprowadzenia, a.data_ksiegowania, b.id_konto_wn, "
               "b.id_konto_ma, b.lp, b.nazwa_wn, c.bilansowe as b_wn, b.kwota, b.nazwa_ma, d.bilansowe as b_ma, b.tresc, "
               "b.nr_rach, b.nr_dziennika, b.data_op_gosp from jv_dokumenty a, jv_dekrety b, jv_plankont c, jv_plankont d, "
               "jv_kody_dok e where a.id = b.id_dokumentu and c.id = b.id_konto_wn and d.id = b.id_konto_ma and "
               "e.id = a.rodzaj_id and a.id_okresu = %1 and b.nr_dziennika is not null "
               "order by a.numer_dok collate pxw_plk, b.lp")
        .arg(okres);
}

void wypisz(const char *co, const std::vector<Pomiar> &p, double cel)
{
    std::vector<double> first, all;
    for (const Pomiar &x : p) {
        first.push_back(x.first);
        all.push_back(x.all);
    }
    const bench::Rozrzut f = bench::rozrzut(first), a = bench::rozrzut(all);
    std::printf("| %s | %d | %s ms | %s ms | %.0f ms |\n", co, p.empty() ? 0 : p.front().pages, bench::tekst(f, "%.0f").c_str(),
                bench::tekst(a, "%.0f").c_str(), cel);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv,
                       {"The print preview's first page shown and its last page laid out, from the printout chosen: the "
                        "one-page turnover statement (W19) and a journal (W25) of about 1,000 pages, in paired rounds "
                        "against the same path with the file dialogs made first, as the preview made them before.",
                        {}, false, 5});
    const int rundy = std::max(1, start.rounds());
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    // The statement's question about the opening balance is answered as a person mostly does.
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &) { return ui::MessageBox::Button::Yes; });
    try {
        CRep modul(nullptr);
        {
            Baza b(sesja.sBazaFirmy);
            planKont(b);
            const int dokumentow = kPostingsOfTheJournal / kNaDokument;
            dokumenty(b, 0, dokumentow, dokumentow);
            doOkresu(b, 0, dokumentow, 4);
            b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 6, 1, 0)"));
            b.zatwierdz();
        }
        dmMain->tsnGlowna->commitRetaining();
        Stoper stoper;
        // Paired rounds, alternating which goes first: the preview as it is, and with the three
        // dialogs made first as its constructor made them before.
        std::vector<Pomiar> w19, w25, w19d, w25d;
        const QString sqlObrotow =
            QStringLiteral("SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(:OKRES,:KSIEG,:TYP_DOK) WHERE KONTO < '3'");
        for (int r = 0; r < rundy; ++r) {
            for (const bool bDialogi : {r % 2 == 1, r % 2 == 0}) {
                (bDialogi ? w19d : w19)
                    .push_back(pokaz(stoper, "Tfrm019", sqlObrotow, {4, -1, QVariant()},
                                     {QStringLiteral("4"), QStringLiteral("-1"), QStringLiteral("PARAMS_END")}, QVariant(), bDialogi));
                (bDialogi ? w25d : w25)
                    .push_back(pokaz(stoper, "Tfrm025", sqlDziennika(4), {},
                                     {QStringLiteral("4"), QStringLiteral("WSZYSTKO"), QStringLiteral("PARAMS_END")}, 4, bDialogi));
            }
        }
        std::printf("The print preview, from the printout chosen, %d paired rounds (medians, lowest–highest):\n", rundy);
        std::printf("| printout | pages | first page shown | last page laid out | goal for the first page |\n");
        wypisz("W19, turnover and balance statement", w19, 1000);
        wypisz("W19, with the dialogs made first (before)", w19d, 1000);
        wypisz("W25, journal of a month of 23,000 postings", w25, 2000);
        wypisz("W25, with the dialogs made first (before)", w25d, 2000);
        std::vector<double> klawisze;
        for (const Pomiar &x : w25)
            klawisze.insert(klawisze.end(), x.keys.begin(), x.keys.end());
        const bench::Rozrzut k = bench::rozrzut(klawisze);
        std::printf("W25 while laid out: End and Home on the page, %d keys, from the key queued to its page painted: "
                    "median %.1f ms (%.1f–%.1f)\n",
                    int(klawisze.size()), k.mediana, k.min, k.max);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
