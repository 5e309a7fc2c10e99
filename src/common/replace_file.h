// The one way a file is written anew: the profile, a key recording, `export -o`, `summary --svg`,
// a report with a day put in place of its old line.
//
//   ReplaceFile out = ReplaceFile::open("out.csv", ReplaceFile::Devices::WRITE_INTO);
//   out.write(text);  // as often as needed; a failure is a FileError naming out.csv
//   out.commit();     // now, and only now, out.csv holds the new text
//
// The text goes to a temporary file beside the target (NAME.new-PID), which commit() puts on the
// disk, renames over the target, and whose folder entry it puts on the disk: a reader, a crash or
// a kill -9 meets the old file or the new one, each whole. The new file gets the old one's owner
// and permission bits; when NAME is a symbolic link the file it points to is replaced and the
// link stays a link. The temporary file goes when the ReplaceFile is dropped uncommitted, and
// when a signal ends the program. To go on writing once the file is in place (a report the run
// appends its next days to, a key recording written key by key), take the lock first if the file
// needs one and call commit_keeping_open(): it hands back the new file open for appending.
#pragma once

#include <string>
#include <string_view>

#include "common/append_file.h"
#include "common/file_system.h"

namespace spotentry {

class ReplaceFile {
 public:
  // What a target that is neither a regular file nor missing (a device, a pipe) gets.
  enum class Devices {
    REFUSE,      // "cannot create NAME: it is not a regular file", before anything is written
    WRITE_INTO,  // written straight into it (say /dev/null): a file renamed over it would take
                 // its place
  };

  ReplaceFile() = default;
  ReplaceFile(ReplaceFile&& other) noexcept;
  ReplaceFile& operator=(ReplaceFile&& other) noexcept;
  ReplaceFile(const ReplaceFile&) = delete;
  ReplaceFile& operator=(const ReplaceFile&) = delete;
  ~ReplaceFile();

  // Fails at once, with "cannot create NAME: REASON", when `name` could not be replaced: a
  // folder, a file that does not open for writing, a folder the temporary file cannot be made in.
  static ReplaceFile open(const std::string& name, Devices devices = Devices::REFUSE,
                          FileSystem& files = system_files());

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

  // The whole text, or FileError "cannot write NAME: REASON" (the target is untouched).
  void write(std::string_view text);
  // The lock a report is held by (see lock_for_appending), taken on the new file before it is
  // put in place, so no moment is left in which another run could take the new report.
  void lock_for_appending();
  // Puts the new file in place as described above; FileError names NAME.
  void commit();
  // As commit(), and the new file stays open for appending in the AppendFile returned.
  AppendFile commit_keeping_open();
  // Throws the new text away; the target stays as it was.
  void discard();

 private:
  void put_in_place();

  int fd_ = -1;
  std::string name_;
  std::string target_;     // the file renamed over: `name_`, or the file its links end at
  std::string temporary_;  // empty when writing straight into a device
  int signal_slot_ = -1;
  FileSystem* files_ = &system_files();
};

// Removes the temporary files of the replacements under way. Safe in a signal handler; the
// writer calls it from the handlers it sets for the ending signals nobody else handles, and the
// terminal's handlers call it too.
void remove_temporary_files_on_signal();

}  // namespace spotentry
