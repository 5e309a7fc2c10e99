// The smallest program a key can make a round trip through: puts its terminal in raw mode, then
// writes every byte it reads straight back, until the terminal hangs up. bench/pty.sh measures it
// as the floor of a key's latency, what every program pays for the pseudo-terminal and the wakeups
// before any work of its own.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

int main() {
  termios saved{};
  const bool terminal = tcgetattr(0, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(0, TCSANOW, &raw);
  }
  // A first screen, so that the driver need not wait for one until its timeout.
  if (write(1, "ready\r\n", 7) != 7) return 1;
  // Waits in poll as an interactive program does, so the wakeup it pays is the same.
  for (;;) {
    pollfd input{0, POLLIN, 0};
    if (poll(&input, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char buffer[256];
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) break;
    if (write(1, buffer, static_cast<size_t>(got)) != got) break;
  }
  if (terminal) tcsetattr(0, TCSANOW, &saved);
  return 0;
}
