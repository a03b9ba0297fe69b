#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing. Quiet and fast when all
# are present; goes through sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache make pkg-config clang-format lld
    clang libclang-rt-14-dev
    libsqlite3-dev sqlite3
    libcurl4-openssl-dev
    nlohmann-json3-dev
    libssl-dev
    zlib1g-dev libbrotli-dev libzstd-dev
    libicu-dev
    libhowardhinnant-date-dev tzdata
    libspdlog-dev
    libsecret-1-dev
    dbus-daemon dbus-bin gnome-keyring
    libsystemd-dev
    libpng-dev libjpeg62-turbo-dev libwebp-dev
    libplist-dev
    qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    qcoro-qt6-dev
    libgtest-dev libgmock-dev
    libcpp-httplib-dev
    libbenchmark-dev
    fonts-inter fonts-noto-color-emoji
    python3-fonttools python3-brotli
    xvfb xauth
    # The word lists that tell in which languages a keyword is written; read at run time.
    wamerican wfrench wngerman wspanish witalian wportuguese wbrazilian
)
# npm fetches the Archivo variable font at build time; a Node.js from elsewhere that brings its own
# npm is as good as Debian's.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
