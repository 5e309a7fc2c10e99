// The keys of an interactive run written down as a key script (see key_script.h), so that
// `--replay FILE` goes through the same session again: the way an observer's bug report
// becomes a test.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "common/append_file.h"
#include "console/key_source.h"

namespace spotentry {

class KeyRecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key in key-script notation, which the key-script parser reads back as that same key:
// printable characters as themselves, named keys as <Name>, any other byte as <#N> and any
// other extended key as <#0,N>. Nothing for a key of another shape (no terminal gives one).
std::optional<std::string> format_key(Key key);

// Passes on the keys of another key source and writes each one to a file as it is handed out,
// one write per key, so the file is complete up to the last key even if the run is killed. A
// key handed out by poll() or dropped by discard_waiting() was waiting before the program asked
// and is thrown away: it is written with <Ahead>, so that a replay throws it away too.
class KeyRecording : public KeySource {
 public:
  // Puts an empty recording in place of the file (a link stays a link, a device is written
  // into); throws KeyRecordingError naming it and the reason.
  explicit KeyRecording(const std::string& path);
  ~KeyRecording() override;
  KeyRecording(const KeyRecording&) = delete;
  KeyRecording& operator=(const KeyRecording&) = delete;

  // The key source whose keys are recorded; returns this recording to be used in its place.
  KeySource& record(KeySource& keys);

  std::optional<Key> poll() override;
  Key wait() override;
  std::vector<Key> discard_waiting() override;

  // Why the file lacks keys, once a write has failed (the recording then stops; the run goes
  // on).
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  void write_key(Key key, bool typed_ahead);

  std::string path_;
  AppendFile file_;
  KeySource* keys_ = nullptr;
  std::optional<std::string> failure_;
};

}  // namespace spotentry
