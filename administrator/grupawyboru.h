#pragma once
// A framed group of radio buttons with an item index, as the console's "Tak" / "Nie" and
// alignment choices are: setting the index from code signals a change like a click does.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class GrupaWyboru : public QGroupBox {
    Q_OBJECT
public:
    GrupaWyboru(const QString &sNazwa, const QString &sTytul, const QStringList &elementy, int iKolumny = 1,
                QWidget *parent = nullptr);

    // -1 when nothing is chosen.
    int itemIndex() const;
    void setItemIndex(int i);
    QRadioButton *przycisk(int i) const { return m_przyciski.value(i); }
    int count() const { return int(m_przyciski.size()); }

signals:
    void zmiana(int i);

private:
    QButtonGroup *m_grupa;
    QList<QRadioButton *> m_przyciski;
};
