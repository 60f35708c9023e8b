# The loopback HTTP server these tests run against lives in the scripted
# server's library.
set(test_link tovi_testserver tovi_client)
