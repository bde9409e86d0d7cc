# The application-file reader and writer with the tables they are driven by.
list(APPEND FUZZ_EXTRA_SOURCES
  ${KVR_SRC}/apply/CodeTables.cpp
  ${KVR_SRC}/apply/RecordTables.cpp
  ${KVR_SRC}/apply/RocDate.cpp
  ${KVR_SRC}/files/ApplicationFile.cpp)
