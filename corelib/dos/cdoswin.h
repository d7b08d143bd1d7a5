#pragma once
// The exchange with the DOS edition and the outside DOS invoicing system: the administrator's
// switches and paths of the DOS files, each file's letter standard, the letter conversion both
// ways and the helpers every exchange shares. One short-lived object per exchange: made with
// the company database and the transaction of the exchange, one operation, deleted.

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <dbf/table.h>
#include <ui/gauge.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QWidget;

class CDosWin {
public:
    CDosWin(QObject *owner, fb::Database *db, fb::Transaction *tr);

    // DOS file to text: the standard's Polish letters translated, apostrophes made blanks.
    static QString sKonwersja(const QByteArray &text, int iStandart);
    // Text to a DOS file's bytes: the 18 letters in the standard's codes (0: plain letters).
    static QByteArray sKonwersjaDos(const QString &text, int iStandart);
    // Copies one field of a DOS table's record into the target's column by kind: 'b' boolean,
    // 'd' date, 'f' and 'i' numbers (exact), 's' text through sKonwersja and cut to the
    // column, 'v' as stored. A field the table lacks, or one that cannot be read, leaves NULL;
    // a column the target lacks throws to the caller.
    static void vPodstawPole(fb::DataSet &target, const QString &sPoleDocelowe, const dbf::Table &zrodlo,
                             int iRekord, const QString &sPoleZrodlowe, char cRodzaj, int iStandart);
    // The generator's next value; 0 on any failure.
    int iPobierzGenerator(const QString &sGenerator, int iKrok = 1);
    // Digits only, a dash each time the text reaches 2, 7, 12, 17, 22 or 27 characters.
    static QString sMaskaBank(const QString &sKonto);
    // The stored path up to its file's own name (kept separator); empty when the name is not in it.
    static QString sKatalog(const QString &sSciezka, const QString &sPlik);

    // Runs one of the DOS edition's exchange programs (the installation's command line) with
    // the parameter text in the folder given, awaiting it at most the time given. False with
    // a Polish reason when it is not configured or did not end well; nothing is ever run from
    // a path the database holds.
    bool bUruchomProgram(const QString &sProgram, const QString &sParametr, const QString &sKatalog,
                         int iCzasMs, QString *sPowod) const;

    // Which DOS file an update reads: the counterparties of the DOS edition (SP_KONTR.DBF),
    // those of the outside invoicing system, the chart of accounts (KPK.DBF).
    enum class Plik { Kontrahenci, Fakt, PlanKont };
    // The file an update is to read. With bZapytaj the user chooses it and nothing is read from
    // or stored in the parameters; otherwise the switch decides whether the update runs at all
    // (switched off: empty, silently), the stored path is taken (asked for when empty) and
    // written back. A path that leads nowhere shows "Podana ścieżka jest nieprawidłowa lub plik
    // nie istnieje" (the invoicing system's file: silently) and gives an empty text. The stored
    // name is matched regardless of case. *iDlugoscKodu gets the counterparty code length.
    QString sWybierzSciezke(Plik plik, bool bZapytaj, QWidget *okno, int *iDlugoscKodu = nullptr);

    // Counterparties with the DOS edition's SP_KONTR.DBF. Import (bDoDos and bPowiaz clear):
    // DOS codes the register lacks become counterparties, placeholders made by a transfer take
    // their DOS names. bPowiaz: each placeholder is offered for renaming. bDoDos: counterparties
    // the DOS file lacks are sent through the exchange program. One pass is one transaction.
    // The number added, renamed or sent; 0 when nothing was done.
    int iKontrahentAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, bool bDoDos, bool bPowiaz,
                                QWidget *okno = nullptr);
    // One DOS record as a new counterparty (with its bank account); its ID, -1 when none was added.
    int iKontrahentImportDos(const dbf::Table &t, int iRekord);
    // Gives a placeholder counterparty and the accounts bound to it the names given; 1 or 0.
    int iAktualizujDodanePodczasTran(int iId, const QString &sNazwa, const QString &sNazwaJV);
    // Counterparties of the outside invoicing system whose codes the register lacks; never
    // changes one. The number added.
    int iKontrahentFaktAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, QWidget *okno = nullptr);
    int iKontrahentFaktImportDos(const dbf::Table &t, int iRekord, const QString &sKod);
    // The invoicing system's code of a record: 1 to 4 characters padded with "0" to 5; any
    // other length gives an empty text (the record is skipped).
    static QString sKodFakt(const QString &sSymbol);

    // The chart of accounts both ways with the DOS edition's KPK.DBF: accounts of the file the
    // ledger lacks are added (with their parent, binding and, under a counterparty-bound
    // synthetic, a counterparty), then accounts the file lacks are appended to it (the file
    // written whole). A record the ledger refuses leaves nothing of itself and is named at the
    // end. The number added to either side.
    int iPlanKontAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, QWidget *okno = nullptr);
    // The ledger's display symbol of a DOS symbol (20101 -> 201-01) and back.
    static QString sSymbolJV(const QString &sSymbolDos);
    static QString sSymbolDos(const QString &sSymbolJV);
    // Balance-sheet (1) or off-balance (0) account by its group.
    static int iBilansowe(const QString &sSymbolJV);

    // Sends one counterparty to the DOS edition through K<code>.DBF, a copy of STRU_KON.DBF,
    // and the counterparty exchange program: 1 when the DOS register took it, 0 when it did not
    // or nothing was sent (switch off, no folder), -1 on failure. The counterparty is the
    // current row of the dataset. With bZmiana an existing one is changed there.
    int iEksportRekordu(QWidget *okno, const QString &sRodzaj, bool bZmiana, const QString &sKod,
                        fb::DataSet *kontrahent);
    // The same with the counterparty's columns by name.
    int iEksportRekordu(QWidget *okno, const QString &sRodzaj, bool bZmiana, const QString &sKod,
                        const QVariantMap &kontrahent);
    // Writes the counterparty (columns by name) into the exchange record; its ID, -1 on failure.
    int iKontrahentEksportDos(dbf::Table &t, int iRekord, const QVariantMap &kontrahent);
    // Every open settlement item into winknr.dbf (a copy of knr.dbf) for the DOS settlements
    // program, which is then run. The number of items written (whether or not the DOS side took
    // the file, which a message says); 0 when switched off or nothing was written.
    int iEksportKNR(QWidget *okno, ui::Gauge *cgPostep, fb::DataSet *zbior);
    // A progress gauge 20 pixels high laid across the middle of a list's grid while an exchange
    // runs; freed by its owner.
    static std::unique_ptr<ui::Gauge> cgPostepNaSiatce(QWidget *siatka);

    // The texts of a DOS file checked against a letter standard before any of it is written;
    // texts the standard would garble are asked about, naming the file and the standard that
    // reads it cleanly. True when the file may be read, iStandart then being the standard to read
    // it in; false (nothing to write) when the person said No.
    static bool bLiteryCzytelne(const dbf::Table &t, const QString &sSciezka, int &iStandart, QWidget *okno);

    // The longest time an exchange program is awaited.
    int iLimitProgramu = 60000;

    QObject *Owner = nullptr;
    fb::Database *dbBaza = nullptr;
    fb::Transaction *tsnTransakcja = nullptr;
    int iCzasOczekiwania = 1000;
    QString sSciezkaKontr, sKatalogKontr;
    QString sSciezkaJV, sKatalogJV;
    QString sSciezkaKNR, sKatalogKNR;
    bool bAktKontr = false;
    bool bAktJV = false;
    bool bAktKNR = false;
    bool bKontrPKRazem = false;
    int iStandartKontr = 0;
    int iStandartJV = 0;
    int iStandartFakt = 0;
    // What the last counterparty or chart import took from the file only in part or left out,
    // one sentence each; said to the user at the import's end.
    QStringList slUwagi;
    // The exchange programs' command lines: the installation's machine-wide settings
    // ProgramKontrahentowDOS and ProgramRozrachunkowDOS (for example an emulator with its
    // fixed arguments); the parameter text is appended as the last argument.
    QString sProgramKontr;
    QString sProgramKNR;
};

inline const QString kUstawienieProgramKontr = QStringLiteral("ProgramKontrahentowDOS");
inline const QString kUstawienieProgramKNR = QStringLiteral("ProgramRozrachunkowDOS");
