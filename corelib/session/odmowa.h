#pragma once
// A piece of work refused, with what the user is to be told: the box's caption and its text.
// The work that throws it tells nothing itself; its caller shows the box (an empty text: told
// already, nothing to show).

#include <QString>
#include <stdexcept>

class Odmowa : public std::runtime_error {
public:
    Odmowa(const QString &sTytul, const QString &sTekst)
        : std::runtime_error(sTekst.toStdString()), m_tytul(sTytul), m_tekst(sTekst)
    {
    }
    const QString &tytul() const { return m_tytul; }
    const QString &tekst() const { return m_tekst; }

private:
    QString m_tytul, m_tekst;
};
