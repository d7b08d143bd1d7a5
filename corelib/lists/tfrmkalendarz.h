#pragma once
// The date picker: a month calendar in a small window, opened under a record editor's date
// control (the chosen day goes into the bound field) or modally (the caller takes the date).

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QCalendarWidget;
class QPushButton;

namespace fb {
class Field;
}

class TfrmKalendarz : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKalendarz(QWidget *owner);
    TfrmKalendarz(QWidget *owner, const QDate &start);
    TfrmKalendarz(QWidget *owner, const QString &sFormatDaty, fb::Field *pole);
    ~TfrmKalendarz() override;

    QCalendarWidget *calKalendarz = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnApply = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actWybierz = nullptr;

    void actWybierzExecute();
    void actAnulujExecute();
    QDate data() const;
    bool bWybrano() const { return m_wybrano; }

    // A month calendar in the suite's colours with Polish month and day names, whatever the
    // machine's locale.
    static void vPrzygotujKalendarz(QCalendarWidget *kalendarz, const QColor &tloTytulu);

protected:
    void changeEvent(QEvent *e) override;
    void done(int r) override;

private:
    void vUtworz(const QDate &start);
    void vZapiszPole();

    fb::Field *m_pole = nullptr;
    QString m_format = QStringLiteral("dd-mm-yyyy");
    bool m_wybrano = false;
    bool m_bylAktywny = false;
    bool m_zamkniete = false;
};

extern TfrmKalendarz *frmKalendarz;
