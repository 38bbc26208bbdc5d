// The floor of a command's start: a program linked to Qt Core alone that makes its application
// object and prints one line, as `vintari --version` does.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "vintari 0.0.0\n";
    return 0;
}
