#include "entry/day_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/replace_file.h"
#include "entry/day_entry.h"
#include "entry/month_so_far.h"

namespace spotentry {

namespace {

// All the bytes of the file open at `fd`, read without moving its offset.
std::string whole_file(int fd, const std::string& name) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw file_error(name, "read", std::strerror(errno));
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw file_error(name, "read", std::strerror(errno));
    if (n == 0) break;  // cut short meanwhile: what is there is the file
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

void replace_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id,
                      const MonthKey& month) {
  const std::string name = report.name();
  std::string bytes;
  std::vector<HeldDay> same_day;
  {
    const TextFile file = TextFile::open_for_reading(name);
    bytes = whole_file(file.descriptor(), name);
    for (HeldDay& held : read_month_so_far(file.descriptor(), name, month, observer_id)) {
      if (held.record.day == record.day && held.end <= bytes.size()) {
        same_day.push_back(std::move(held));
      }
    }
  }
  if (same_day.empty()) {
    write_day_line(report, record, observer_id);
    return;
  }

  // The file is put together again from its own bytes: the lines of the day go, the new line
  // stands where the last of them stood.
  std::string text;
  text.reserve(bytes.size() + 128);
  std::uint64_t from = 0;
  for (const HeldDay& held : same_day) {
    text.append(bytes, from, held.offset - from);
    if (&held == &same_day.back()) text += format_day_line(record, observer_id);
    from = held.end;
  }
  text.append(bytes, from);

  ReplaceFile file = ReplaceFile::open(name);
  file.write(text);
  file.lock_for_appending();
  report = file.commit_keeping_open();
}

}  // namespace spotentry
