#pragma once
// What the statements windows share: the numbered list of a failed form check, the rights of
// a window class, and the Tag an owner reads back from its picker.

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace fb {
class DataSet;
}

namespace ui {
class MdiChild;
class MdiMainWindow;
} // namespace ui

namespace zestawienia {

// Collects the failed rules of a form check: each line is its running number and its text.
class ListaBledow {
public:
    void dodaj(const QString &sTekst) { m_linie << QString::number(m_linie.size() + 1) + sTekst; }
    bool pusta() const { return m_linie.isEmpty(); }
    QString tekst() const { return m_linie.join(QString()); }
    // Shows the lines under the header in the box "Znaleziono błędy !! "; true when none.
    bool bPokaz(QWidget *okno, const QString &sNaglowek) const;

private:
    QStringList m_linie;
};

// The window class's right for adding and changing (at least 1) or deleting (at least 3);
// a refusal is said in the "Brak uprawnień" box.
bool bPrawoZmiany(QWidget *okno, const QString &sKlasa);
bool bPrawoUsuwania(QWidget *okno, const QString &sKlasa);

// The Tag property of a window (a picker's owner reads its result there).
int iTag(const QWidget *okno);
void vUstawTag(QWidget *okno, int iWartosc);

// Commits the session's current-year transaction keeping its context; on failure the
// transaction is rolled back (keeping it too) and the failure said. True when committed.
bool bZatwierdz(QWidget *okno);

// Shows the window in the main window at the size its constructor gave it (the frame added),
// its frame at `gdzie` in the working area, or centred there when bSrodek.
void vPokaz(ui::MdiChild *okno, ui::MdiMainWindow *glowne, QPoint gdzie = QPoint(0, 0), bool bSrodek = false);

} // namespace zestawienia
