#pragma once
// The printout tests' way through the print preview: the preview runs its own event loop, so a
// timer waits for it to be shown with its pages laid out, saves them as a PDF file and closes it.
// Made before the action that prints; strony() gives the pages the preview had.

#include "corelib/printing/tfrmpreview.h"

#include <QObject>
#include <QString>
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

} // namespace testenv
