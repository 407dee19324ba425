// SPDX-License-Identifier: GPL-3.0-or-later
// sandbox : a private folder tree for the walk — home, the XDG folders, the
// temporary folder and the working directory — made before the application
// exists, so that anything the program writes to disk lands where it shows.
#pragma once

#include <QStringList>

class Sandbox {
public:
    // Makes the tree under the system's temporary folder, points HOME,
    // XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, XDG_STATE_HOME,
    // XDG_RUNTIME_DIR and TMPDIR into it, and makes "work" the working directory.
    Sandbox();
    // Leaves the tree and removes it.
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool IsValid() const { return !root_.isEmpty(); }
    QString Root() const { return root_; }
    QString WorkDir() const;

    // Every file and folder in the tree, relative to the root, with the size
    // and modification time of each file.
    QStringList Listing() const;

private:
    QString root_;
    QString startDir_;
};
