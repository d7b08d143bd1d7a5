#pragma once
// The column list of a list window's grid (show, hide, move and rename its columns, restore
// its default columns, store the result as the user's layout) and, in export mode, the
// choice of columns written to a delimited text file.

#include <fb/dataset.h>
#include <ui/dbgrid.h>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QAction;
class QWidget;


class TfrmColumns : public QDialog {
    Q_OBJECT
public:
    // Column mode over a grid: sKolumna1 and sKolumna2 (alias part dropped) cannot be hidden.
    TfrmColumns(QWidget *wlasciciel, const QString &sKolumna1, const QString &sKolumna2, ui::DBGrid *grid);
    // Export mode over a grid, or over a bare dataset's fields.
    TfrmColumns(QWidget *wlasciciel, ui::DBGrid *grid);
    TfrmColumns(QWidget *wlasciciel, fb::DataSet *zbior);
    ~TfrmColumns() override;

    // One exported column: its title in the header line and the field it takes its values from.
    struct Kolumna {
        QString sTytul;
        QString sPole;
    };
    // Writes the dataset's records from the first to the last as lines of values each followed
    // by the separator, after a header line of titles; code page 1250, CR LF. A value holding
    // the separator, a quote or a line break goes between quotes with its quotes doubled. The
    // file is written whole or not at all; the current record stays current. False with the
    // reason in sBlad.
    static bool bZapiszPlik(const QString &sSciezka, const QString &sSeparator, fb::DataSet *zbior,
                            const QList<Kolumna> &kolumny, QString *sBlad = nullptr);

    // Components.
    QListWidget *chlColumns = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    QCheckBox *chbAll = nullptr;
    QPushButton *btnPrzywroc = nullptr;
    QToolButton *btnHelp = nullptr;
    QStackedWidget *pgTyp = nullptr;
    QWidget *tbsKolumny = nullptr;
    QWidget *tbsExcel = nullptr;
    QLineEdit *edtName = nullptr;
    QPushButton *btnZastosuj = nullptr;
    QLineEdit *edtSciezka = nullptr;
    QToolButton *btnOpen = nullptr;
    QLineEdit *edtSeparator = nullptr;
    QPushButton *btnEksport = nullptr;
    QAction *actAnuluj = nullptr, *actHelp = nullptr, *actOpen = nullptr, *actUp = nullptr, *actDown = nullptr,
            *actPrzywroc = nullptr;

    bool bTrybEksportu() const { return m_eksport; }
    ui::DBGrid *grid() const { return m_grid; }
    // Whether an item stands for one of the two columns that cannot be hidden.
    bool bChroniona(int iWiersz) const;

    void actUpExecute();
    void actDownExecute();
    void chbAllClick();
    void btnZastosujClick();
    void actPrzywrocExecute();
    void actOpenExecute();
    void btnEksportClick();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vZbuduj();
    void vWypelnij();
    void vWypelnijPola();
    void vDopasujWysokosc();
    void chlColumnsChanged(QListWidgetItem *item);
    void edtNameChange(const QString &sTekst);
    int iKolumna(int iWiersz) const;
    void vZaznacz(int iKolumna);
    class Malarz;

    QPointer<ui::DBGrid> m_grid;
    QPointer<fb::DataSet> m_zbior;
    QPointer<QWidget> m_wlasciciel;
    QString m_kolumna1, m_kolumna2;
    bool m_eksport = false;
    int m_wypelnianie = 0;
};

extern TfrmColumns *frmColumns;
