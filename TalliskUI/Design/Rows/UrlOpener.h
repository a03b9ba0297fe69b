#pragma once

#include <QUrl>

#include <functional>

namespace tallisk {

// Opens an address outside the program: a store's public page in the desktop's browser. Views
// take one so that tests can record what would be opened instead of starting a browser.
using UrlOpener = std::function<void(const QUrl& url)>;

// The desktop's handler for the address's scheme.
UrlOpener systemUrlOpener();

} // namespace tallisk
