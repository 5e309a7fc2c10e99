/*
 * Builds the profile's text in memory and hands it to a replacement file in two parts, head first,
 * then field keywords. The fields step also commits, so it must come last; discarding is the way
 * out before it.
 */
#include "profile/profile_writer.h"

#include "common/text.h"
#include "profile/field_keywords.h"
#include "profile/profile_file.h"

namespace spotentry {

ReplaceFile create_profile_file() {
  return ReplaceFile::open(PROFILE_FILE_NAME);
}

void write_profile_head(ReplaceFile& file, const ObserverProfile& profile) {
  std::string text;
  // The lines carry no names: read_profile tells them apart by this order alone.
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

void write_profile_fields(ReplaceFile& file, const ObserverProfile& profile) {
  std::string text;
  const FieldOrder& order = profile.field_order;
  for (int i = 1; i <= order.NFIELDS && i <= MAX_FIELD_SLOTS; ++i) {
    const std::string_view keyword = keyword_line(order.slot(i));
    if (!keyword.empty()) append_line(text, keyword);
  }
  if (!text.empty()) file.write(text);
  // Runs even when no slot gave a keyword, so the head still takes effect.
  file.commit();
}

void discard_profile_file(ReplaceFile& file) {
  file.discard();
}

}  // namespace spotentry
