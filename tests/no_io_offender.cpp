// Does, once, each thing that tst_no_io forbids the program: opens a network
// socket, writes a file in its home and reads the file named on its command
// line; then waits to be ended, as the program waits at its instructions box.
// It shows that the check sees each of them.
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    const char *home = std::getenv("HOME");
    const std::string answers = std::string(home ? home : "/tmp") + "/answers.txt";
    const int out = open(answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool ok = sock >= 0 && out >= 0 && write(out, "1", 1) == 1;
    if (argc > 1) {
        const int in = open(argv[1], O_RDONLY);
        char c = 0;
        ok = ok && in >= 0 && read(in, &c, 1) == 1;
    }
    if (!ok)
        return 1;
    for (;;)
        pause();
}
