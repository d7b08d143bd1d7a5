#pragma once
// The print preview of the whole suite. A caller hands a report over (vUstawRaport), shows the
// window and calls vPokazRaport, which lays the report out, shows it and returns only when the
// user has closed the preview. Ownership: the preview owns the report handed to it and frees it
// before vPokazRaport returns; the caller frees the window afterwards.
//
// The preview is a window of its own, kept above its owner's window but not a child of it:
// whatever the owner does while the preview is open (a list disables itself until its printout
// is closed), the preview stays usable, and once it closes the owner gets the keyboard back.

#include <report/page.h>
#include <report/render.h>

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QEventLoop;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPrinter;
class QStatusBar;
class QToolButton;

namespace report {
class Engine;
class PreviewWidget;
class Report;
}

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget *owner);
    ~TfrmPreview() override;

    void vInicjuj(QWidget *owner, bool bModalne);
    // Takes the report over; the window frees it.
    void vUstawRaport(report::Report *raport);
    // Lays the kept report out and previews it; returns once the window is closed, the report
    // freed by then. Without a report it returns at once.
    void vPokazRaport();
    // Loads a saved report file into the preview (the kept report, if any, stays kept).
    bool vOtworzWydruk(const QString &sPlik);
    // Saves or exports under the chosen format: 0 the saved-report file, then the export
    // formats in the order of the save dialog's list. The extension must match the format.
    void vZapiszWydruk(const QString &sPlik, int iFormat);

    // Components. The tool bar lays its buttons out in rows: what does not fit the window's
    // width goes on to a further row, never out of sight, so every button stays on the Tab round
    // (which starts at the page, goes along the buttons and back to the page).
    QWidget *tlbRaport = nullptr;
    QToolButton *btnPrint = nullptr, *btnSettings = nullptr, *btnFit100 = nullptr, *btnFitPage = nullptr,
                *btnFitWidth = nullptr, *btnFit200 = nullptr, *btnFirst = nullptr, *btnPrev = nullptr,
                *btnNext = nullptr, *btnLast = nullptr, *btnOpen = nullptr, *btnSave = nullptr,
                *btnCancel = nullptr, *btnTextPrint = nullptr, *btnPDF = nullptr, *btnCSV = nullptr,
                *btnTXT = nullptr, *btnHelp = nullptr;
    QLineEdit *edtPage = nullptr;
    QLineEdit *edtPageCount = nullptr;
    report::PreviewWidget *QRPreview = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *lblProgress = nullptr;
    QLabel *lblStrona = nullptr;
    // Made on first use (openDialog(), saveDialog(), exportDialog()).
    QFileDialog *OpenDialog = nullptr;
    QFileDialog *SaveDialog = nullptr;
    QFileDialog *SaveDialogPDF = nullptr;

    QAction *actPrint = nullptr, *actSettings = nullptr, *actFit100 = nullptr, *actFitPage = nullptr,
            *actFitWidth = nullptr, *actFit200 = nullptr, *actFirst = nullptr, *actPrev = nullptr,
            *actNext = nullptr, *actLast = nullptr, *actOpen = nullptr, *actSave = nullptr,
            *actCancel = nullptr, *actSavePDF = nullptr, *actSaveCSV = nullptr, *actSaveTXT = nullptr,
            *actTextPrint = nullptr, *actHelp = nullptr;

    void actPrintExecute();
    void actSettingsExecute();
    void actFit100Execute();
    void actFitPageExecute();
    void actFitWidthExecute();
    void actFit200Execute();
    void actFirstExecute();
    void actPrevExecute();
    void actNextExecute();
    void actLastExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actCancelExecute();
    void actSavePDFExecute();
    void actSaveCSVExecute();
    void actSaveTXTExecute();

    // Quick export to a file named by the user: nothing when the extension is not the format's.
    void vSzybkiEksport(report::ExportFormat format, const QString &sPlik);

    report::Report *raport() const { return m_raport.get(); }
    const report::PageStore &strony() const { return m_strony; }
    bool bUklada() const { return m_engine != nullptr; }
    // Lays the rest of the kept report out at once (printing and exports need every page).
    void vDokonczUklad();
    // The printer used by the print actions; tests point it at a file.
    QPrinter *printer();
    // The file dialogs of opening, saving and the exports.
    QFileDialog *openDialog();
    QFileDialog *saveDialog();
    QFileDialog *exportDialog();
    // The export formats of the save dialog's list after the saved-report file.
    static const QList<report::ExportFormat> &formatyEksportu();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void vPokazStrone();
    // What the caption names after its colon: the report's title, else the printing window's
    // caption; a file opened from disk by its name.
    QString sTytul() const;
    void vUkladajDalej();
    void vUlozOdNowa();
    void vUstawZoom(QToolButton *wcisniety);
    void vUstawZakresy(int zoom200);
    void vEdtPageChanged(const QString &tekst);
    void vEdtPageEnter();
    QAction *dodajAkcje(const QString &nazwa, const QString &opis, const QKeySequence &klawisz,
                        void (TfrmPreview::*wykonaj)());
    QToolButton *dodajPrzycisk(QAction *akcja, const QString &nazwa, const QString &napis, const QString &podpowiedz);
    static QString sRozszerzenie(const QString &sPlik);
    // The pages to print or export: the kept report laid out again into `nowe`, or the pages
    // shown when no report is kept (a file opened from disk); null with *blad on a failure.
    const report::PageStore *stronyDoWydruku(report::PageStore &nowe, QString *blad);

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_ownerFocus; // the owner's control the person left for the preview
    std::unique_ptr<report::Report> m_raport;
    std::unique_ptr<report::Engine> m_engine;
    report::PageStore m_strony;
    std::unique_ptr<QPrinter> m_printer;
    QEventLoop *m_petla = nullptr;
    int m_wpisanaStrona = 1;
    QString m_sOtwartyPlik; // the file whose pages are shown, once one was opened
};

extern TfrmPreview *frmPreview;
