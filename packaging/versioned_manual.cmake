# Writes the manual page IN to OUT with the project's VERSION in its title line, so that the
# installed page shows the version the program prints.
file(READ ${IN} page)
string(REGEX REPLACE "\n\\.TH SPOTENTRY 1 ([^ \n]+) \"spotentry\"" "\n.TH SPOTENTRY 1 \\1 \"spotentry ${VERSION}\""
       versioned "\n${page}")
if(versioned STREQUAL "\n${page}")
  message(FATAL_ERROR "${IN}: no title line .TH SPOTENTRY 1 DATE \"spotentry\" to put the version in")
endif()
string(SUBSTRING "${versioned}" 1 -1 versioned)
file(WRITE ${OUT} "${versioned}")
