#include "profile/profile_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "profile/field_keywords.h"
#include "profile/profile_file.h"

namespace spotentry {

namespace {

void append_line(std::string& text, std::string_view line) {
  text += line;
  text += LINE_END;
}

// Makes the rename itself survive a power cut. Folders that cannot be synced (some network and
// read-only file systems) are passed over: the file's own data is already on the disk.
void sync_current_folder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL && error != EROFS && error != EBADF) {
    throw FileError("cannot save " + PROFILE_FILE_NAME + ": " + std::strerror(error));
  }
}

}  // namespace

TextFile create_profile_file() {
  return TextFile::open_for_writing(PROFILE_TEMPORARY_NAME);
}

void write_profile_head(TextFile& file, const ObserverProfile& profile) {
  std::string text;
  for (const std::string* line : {&profile.observer_id, &profile.observer_name, &profile.address1,
                                  &profile.address2, &profile.address3, &profile.email}) {
    append_line(text, *line);
  }
  for (int i = 0; i < profile.NINFO && i < MAX_INFO_LINES; ++i) {
    append_line(text, profile.info_lines[static_cast<std::size_t>(i)]);
  }
  append_line(text, PROFILE_END_MARKER);
  file.write(text);
}

void write_profile_fields(TextFile& file, const ObserverProfile& profile) {
  std::string text;
  const FieldOrder& order = profile.field_order;
  for (int i = 1; i <= order.NFIELDS && i <= MAX_FIELD_SLOTS; ++i) {
    const std::string_view keyword = keyword_line(order.slot(i));
    if (!keyword.empty()) append_line(text, keyword);
  }
  if (!text.empty()) file.write(text);
  file.sync();
  file.close();
  if (std::rename(PROFILE_TEMPORARY_NAME.c_str(), PROFILE_FILE_NAME.c_str()) != 0) {
    throw FileError("cannot replace " + PROFILE_FILE_NAME + ": " + std::strerror(errno));
  }
  sync_current_folder();
}

void discard_profile_file(TextFile& file) {
  file.close();
  ::unlink(PROFILE_TEMPORARY_NAME.c_str());  // unlink, never rmdir: only our own file goes
}

}  // namespace spotentry
