#pragma once
// A small modal dialog ticking any number of synthetic accounts. It takes and gives back the
// choice as a text of three-character account keys, each followed by ";".

#include <QDialog>
#include <QString>

class QAction;
class QListWidget;
class QToolButton;

namespace fb {
class Query;
}
namespace ui {
class ImageList;
}

class TfrmPKMultiWybierz : public QDialog {
    Q_OBJECT
public:
    // The chart is read on the database and transaction of `zrodlo`.
    TfrmPKMultiWybierz(QWidget *owner, const QString &sWybor, const ui::ImageList *obrazy, fb::Query *zrodlo);
    ~TfrmPKMultiWybierz() override;

    QListWidget *chlPK = nullptr;
    QToolButton *btnOk = nullptr, *btnAnuluj = nullptr;
    QAction *actOk = nullptr, *actAnuluj = nullptr, *actWszystko = nullptr, *actNic = nullptr, *actOdwroc = nullptr;

    bool bZastosowano() const { return m_zastosowano; }
    const QString &sWynik() const { return m_wynik; }

    void actOkExecute();
    void actAnulujExecute();

    // Ticks the first item whose key equals each token ended by ";" or a line feed.
    void vZaznacz(const QString &sWybor);

private:
    void vWypelnij(fb::Query *zrodlo);
    fb::Query *m_query = nullptr;
    QString m_wynik;
    bool m_zastosowano = false;
};
