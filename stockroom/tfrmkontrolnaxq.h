#pragma once
// "Kontrola kompletności - Dokumenty XQ": the findings of the month's completeness check for the
// documents window's warehouse (negative layers, units of another unit group, documents linked
// to ledger documents that are gone, gaps in document numbers), a warning when the month has no
// opening balance or more than one, and the removal of links to deleted ledger documents.

#include <ui/mdi.h>

#include <QPointer>
#include <functional>

class QPushButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmKontrolna_XQ : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmKontrolna_XQ(QWidget *owner, int iOkres, int iIdMagazynu);
    ~TfrmKontrolna_XQ() override;

    fb::Query *queKontrola = nullptr;
    fb::DataSource *dscKontrola = nullptr;
    ui::DBGrid *grdKontrola = nullptr;
    QPushButton *btnStanIndeksu = nullptr, *btnObrotyIndeksu = nullptr, *btnAnulujPrzypisania = nullptr;
    std::function<void()> poZamknieciu;

    // The opening balances counted and the findings judged: false (after "Brak uwag !") when the
    // month is in order and the window has nothing to show.
    bool bPokazUwagi();
    void btnStanIndeksuClick();
    void btnObrotyIndeksuClick();
    void btnAnulujPrzypisaniaClick();

protected:
    void closing() override;

private:
    int iPole(const char *nazwa) const;

    QPointer<QWidget> m_owner;
    int m_iOkres = 0, m_iMagazyn = 0;
};

extern TfrmKontrolna_XQ *frmKontrolna_XQ;
