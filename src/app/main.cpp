#include "uVersion.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Telorix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(TelorixVersion));

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Aufruf: telorix [--version] [--help]\n");
            return 0;
        }
    }
    // The main window arrives with the workspace; until then we report who we are.
    std::printf("Telorix %s\n", TelorixVersion);
    return 0;
}
