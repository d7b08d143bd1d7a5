#pragma once
// The printout selection: a modal list of the printouts of the catalogue registered for the
// calling window's class (and variant), headed by the default printout of its grid. The
// chosen line builds its report form over the caller's query and a copy of its parameter list;
// exec() returns 6 (mrYes) with a report to take, 2 (mrCancel) otherwise.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

class QAction;
class QListWidget;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWidget;

namespace fb {
class Query;
}
namespace report {
class Report;
}
namespace ui {
class ImageList;
}
class TfrmWydruk;

class TfrmSelect : public QDialog {
    Q_OBJECT
public:
    TfrmSelect(QWidget *owner, QWidget *caller, fb::Query *callerQuery, QStringList *params);
    ~TfrmSelect() override;

    void BuildReportTree();
    // The report built by the last successful action, handed over (to the preview).
    report::Report *takeReport();

    // The parameter list the last printout was built with: a copy of the caller's, rewritten
    // as that printout needs it; the caller's own list is never changed. Null when the caller
    // handed none.
    const QStringList *parametry() const { return m_zrodlo ? &m_kopia : nullptr; }

    int iWybranyNumer() const { return m_numer; }
    int iWariant() const { return m_wariant; }
    // The printout numbers of the list's lines, in order ("-1" for the default printout).
    const QStringList &numery() const { return m_numery; }
    QObject *formularz() const { return m_formularz; }

    QWidget *pnlTop = nullptr, *pnlInfo = nullptr, *pnlBottom = nullptr;
    QToolButton *btnHelp = nullptr, *btnPrint = nullptr, *btnCancel = nullptr;
    QScrollArea *scbClient = nullptr;
    QListWidget *lstWydruk = nullptr;
    QToolBar *tlbSelect = nullptr;
    ui::ImageList *imlSelect = nullptr;
    QAction *actPrint = nullptr, *actCancel = nullptr, *actHelp = nullptr;

    void actPrintExecute();
    void actCancelExecute();
    void actHelpExecute();
    // Closing the window cancels, as Esc does.
    void reject() override { done(2); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Runs the action of a printout number; a report exists afterwards when it built one.
    void vWykonaj(int iNumer);
    // Builds the report form `klasa`; with zParametrami the list goes to its constructor,
    // with czyta it is read by vPodstawParametry afterwards.
    void zbuduj(const char *klasa, const QVariant &argument, bool zParametrami, bool czyta);
    QVariant wartosc(const QString &pole) const;
    QString linia(int i) const;

    QPointer<QWidget> m_caller;
    QPointer<fb::Query> m_query;
    QStringList *m_zrodlo;
    // The working copy each print starts from afresh; null when the caller handed no list.
    QStringList m_kopia;
    QStringList *m_params;
    QPointer<QObject> m_formularz;
    std::unique_ptr<report::Report> m_raport;
    int m_numer = 0;
    int m_wariant = -1;
    QStringList m_numery;
    QString m_klasa;
};

extern TfrmSelect *frmSelect;
