#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tallisk {

// The app icons in memory, for the whole process: each icon file is read and decoded once, off the
// main thread, and shared by every view that shows it. A file that fails to load (missing, or not
// an image) is remembered as missing for the icons version it failed under, and tried again only
// once the version changes (the count of icon files on disk rose). Main thread only; the reading
// and decoding run on Qt's thread pool and their results come back to the main thread.
class IconImages final : public QObject {
public:
    // The icon files are the stores' images: anything larger is not an icon.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    static IconImages& shared();

    // The image of the file when it is in memory.
    std::optional<QImage> image(const QString& path) const;
    // Whether the file failed to load under this version: asking again would not read the disk.
    bool knownMissing(const QString& path, int version) const;
    // Loads the file unless it is in memory or known missing under `version`, then calls `done` on
    // the main thread with the image, or none, if `receiver` still exists. Requests for a file
    // already loading join the one read.
    void request(const QString& path, int version, QObject* receiver,
                 std::function<void(std::optional<QImage>)> done);
    // How many files have been read from the disk, for those who check that the cache spares it.
    int reads() const { return m_reads; }

    // Reads and decodes an icon file: none when it is missing, too large or not an image. Safe
    // from any thread.
    static std::optional<QImage> load(const QString& path);

private:
    struct Waiting {
        QPointer<QObject> receiver;
        std::function<void(std::optional<QImage>)> done;
    };

    IconImages() = default;
    void finish(const QString& path, int version, std::optional<QImage> image);

    QHash<QString, QImage> m_images;
    QHash<QString, int> m_missing;
    QHash<QString, std::vector<Waiting>> m_loading;
    int m_reads = 0;
};

} // namespace tallisk
