namespace tracing::practice {}
