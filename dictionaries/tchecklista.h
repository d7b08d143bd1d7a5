#pragma once
// A list of check boxes laid out in a fixed number of columns (items run down a column,
// then on to the next), as the schemes' editors show the accounts to choose from.

#include <QListWidget>

class TCheckLista : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckLista(int iKolumny, QWidget *parent = nullptr);

    void vWyczysc() { clear(); }
    void vDodaj(const QString &sTekst, bool bZaznaczony = false);
    bool bZaznaczony(int i) const;
    void vZaznacz(int i, bool bZaznaczony);
    QStringList zaznaczone() const;
    QStringList pozycje() const;

signals:
    // The user ticked or cleared item `i`.
    void klikniecieZaznaczenia(int i);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void vUstawSiatke();
    int m_kolumny = 1;
    bool m_wypelnianie = false;
};
