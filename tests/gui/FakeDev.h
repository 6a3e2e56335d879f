// A stand-in for /dev in a temporary folder: device nodes (plain files) and a
// serial/by-id folder of links to them, as the system makes for USB serial
// adapters. While it lives, the port list looks up stable names in it.
#pragma once

#include "link/PortList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

struct FakeDev {
    QTemporaryDir dir;

    FakeDev()
    {
        QDir(dir.path()).mkpath("serial/by-id");
        SetStableNameFolder(ById());
    }
    ~FakeDev() { SetStableNameFolder(""); }

    std::string ById() const { return dir.filePath("serial/by-id").toStdString(); }
    // The node `name`, made when missing.
    std::string Node(const std::string& name) const
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile f(path);
        if (!f.exists())
            (void)f.open(QIODevice::WriteOnly);
        return path.toStdString();
    }
    // The adapter `id` got node `name` this time; returns its stable name.
    std::string Plug(const std::string& id, const std::string& name) const
    {
        const std::string link = ById() + "/" + id;
        QFile::remove(QString::fromStdString(link));
        QFile::link(QString::fromStdString("../../" + name), QString::fromStdString(link));
        Node(name);
        return link;
    }
    void Unplug(const std::string& id, const std::string& name) const
    {
        QFile::remove(QString::fromStdString(ById() + "/" + id));
        QFile::remove(dir.filePath(QString::fromStdString(name)));
    }
};
