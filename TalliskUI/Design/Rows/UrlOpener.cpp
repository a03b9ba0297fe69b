/*
 * Wraps QDesktopServices in a callable that ignores whether the address opened.
 */
#include "Rows/UrlOpener.h"

#include <QDesktopServices>

namespace tallisk {

UrlOpener systemUrlOpener()
{
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

} // namespace tallisk
