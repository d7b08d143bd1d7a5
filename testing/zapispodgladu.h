#pragma once
// The printout tests' way through the print preview: the preview runs its own event loop, so a
// timer waits for it to be shown with its pages laid out, saves them as a PDF file and closes it.
// Made before the action that prints; strony() gives the pages the preview had.

#include "corelib/printing/tfrmpreview.h"
#include "testing/windowchecks.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace testenv {

class ZapisPodgladu {
public:
    explicit ZapisPodgladu(const QString &plik) : m_plik(plik)
    {
        QObject::connect(&m_czekaj, &QTimer::timeout, [this] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            m_czekaj.stop();
            m_strony = int(frmPreview->strony().count());
            frmPreview->vZapiszWydruk(m_plik, 1);
            frmPreview->close();
        });
        m_czekaj.start(10);
    }
    ZapisPodgladu(const ZapisPodgladu &) = delete;
    ZapisPodgladu &operator=(const ZapisPodgladu &) = delete;

    int strony() const { return m_strony; }

private:
    QString m_plik;
    QTimer m_czekaj;
    int m_strony = -1;
};

// The preview used as a person at the keyboard uses it, once it is shown, active and laid out:
// testenv::usePreview (enabled, Ctrl+F to a PDF, Esc). Made before the action that prints;
// uwagi() gives what did not work, seen() whether a preview came up at all.
class UzyciePodgladu {
public:
    explicit UzyciePodgladu(const QString &plik) : m_plik(plik)
    {
        QObject::connect(&m_czekaj, &QTimer::timeout, [this] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            m_czekaj.stop();
            m_widziany = true;
            m_uwagi = usePreview(frmPreview, m_plik);
        });
        m_czekaj.start(10);
    }
    UzyciePodgladu(const UzyciePodgladu &) = delete;
    UzyciePodgladu &operator=(const UzyciePodgladu &) = delete;

    bool seen() const { return m_widziany; }
    const QStringList &uwagi() const { return m_uwagi; }

private:
    QString m_plik;
    QTimer m_czekaj;
    bool m_widziany = false;
    QStringList m_uwagi;
};

} // namespace testenv
