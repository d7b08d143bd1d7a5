#pragma once
// The stock statements' shared pieces of a criteria window: its place in the working area and a
// titled group of exclusive choices.

#include <ui/mdi.h>

#include <QGroupBox>

class QButtonGroup;

namespace zestawienia {

// Places a window's frame in the program's working area at the window's own position and size
// once it is shown there (the area would cascade it at its own size otherwise).
void vUlozWObszarze(ui::MdiChild *okno, const QPoint &pozycja, const QSize &rozmiar);

// A titled group of exclusive choices, read and set by index.
class Wybor : public QGroupBox {
    Q_OBJECT
public:
    Wybor(QWidget *parent, const QString &sNazwa, const QString &sTytul, const QStringList &pozycje, int iDomyslna = 0);
    int indeks() const;
    void ustaw(int i);
signals:
    void zmieniony(int i);

private:
    QButtonGroup *m_grupa;
};

} // namespace zestawienia
